#pragma once

#include <QString>

// The program as a printed PDF names its creator.
inline const QString kProgramCreator = QStringLiteral("Ledgerpine 2.0.4");

// The version line the About box shows.
inline const QString kProgramVersionText = QStringLiteral("振替伝票 Ver 2.0.4  2001/09/3");
