#pragma once

#include "slip/Amount.h"

#include <QByteArrayView>

// The amount of an amount field as a month file stores it (MacJapanese
// bytes, blanks around), read without making its text: the amount
// Amount::ofCell reads from the field's decoded text, which every total, the
// check and printing read.
Amount storedAmount(QByteArrayView field);
