/*
 * Checks that an instance can be created without a resource script.
 */
#include <gtest/gtest.h>

#include "platform/api.h"

TEST(Frame, CreatesAnInstance) {
  EXPECT_NE(CreateInstance(nullptr), 0u);
}
