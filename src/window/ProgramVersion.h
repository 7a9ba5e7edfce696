#pragma once

#include <QString>

// The version line the About box shows.
inline const QString kProgramVersionText = QStringLiteral("振替伝票 Ver 2.0.4  2001/09/3");
