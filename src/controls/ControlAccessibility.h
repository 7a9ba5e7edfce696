#pragma once

// This program's own painted controls (the grid, the button panels, the
// month calendar) as assistive technology sees them: GridAccessible,
// ButtonPanelAccessible, MonthCalendarAccessible.
namespace ControlAccessibility {

// Lets Qt make their interfaces. Call once, before the first window shows;
// calling again does nothing more.
void install();

} // namespace ControlAccessibility
