/*
 * Checks that two CLICK_START calls raise a shared static counter by two from its earlier value,
 * and checks SYSTEM_ST's volume and pan.
 */
#include "model/FMS_SOUND.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(FMS_SOUND, ClickHookOnlyCountsItsCalls) {
    const int before = model::FMS_SOUND::clickStartCount();
    model::FMS_SOUND::CLICK_START();
    model::FMS_SOUND::CLICK_START();
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), before + 2);
    EXPECT_DOUBLE_EQ(model::FMS_SOUND::SYSTEM_ST.volume, 0.2);
    EXPECT_DOUBLE_EQ(model::FMS_SOUND::SYSTEM_ST.pan, 0);
}

} // namespace
