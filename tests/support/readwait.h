// Waits, taking events, until the data control has finished reading: the
// first row shown or the failure told.
#pragma once

#include "datacontrol.h"

#include <QTest>

inline bool waitForReading(const platform::DataControl &control, int ms = 15000)
{
    return QTest::qWaitFor([&control] { return !control.isReading(); }, ms);
}
