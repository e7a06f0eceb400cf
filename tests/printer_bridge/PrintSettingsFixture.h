// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "support/PrintSettingsReset.h"

#include <gtest/gtest.h>

// Resets the print settings before each test that builds on it.
class PrintSettingsFixture : public testing::Test {
  protected:
    void SetUp() override { resetPrintSettings(); }
};
