// A signal meant for one process reaches no group and not every process. Checked with signal 0,
// which only asks whether a signal could be sent, so that a fault here signals nobody.

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/shell/signal_one.h"

namespace curvarium {
namespace {

TEST(SignalOne, GoesToOneProcessOnly) {
    EXPECT_TRUE(SignalOne(getpid(), 0));
    EXPECT_TRUE(SignalOne(1, 0));
    EXPECT_FALSE(SignalOne(0, 0)) << "this process's group";
    EXPECT_FALSE(SignalOne(-1, 0)) << "every process";
    EXPECT_FALSE(SignalOne(-getpgrp(), 0)) << "a group";
}

}  // namespace
}  // namespace curvarium
