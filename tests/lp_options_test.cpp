/*
 * Checks on one sample text how LpDefaultQueue finds the queue of the Default line and how
 * LpQueueOptions finds the options of a single queue.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/printing/lp_options.h"

namespace curvarium {
namespace {

constexpr const char* kFile =
    "Dest aula media=A4 sides=two-sided-long-edge\n"
    "Dest aula/borrador print-quality=3\n"
    "Default Sala2 number-up=2 \n"
    "# a remark\n"
    "Dest otra\n";

TEST(LpOptions, TheDefaultQueueAndEachQueuesOwnOptions) {
    EXPECT_EQ(LpDefaultQueue(kFile), "Sala2");
    EXPECT_EQ(LpDefaultQueue("Dest aula media=A4\n"), "");
    EXPECT_EQ(LpDefaultQueue("Default aula/borrador\n"), "") << "an instance is not a queue";

    struct Case {
        const char* queue;
        const char* options;
    };
    // The blank that ends the Sala2 line is not part of its options. A queue without options and
    // one that is not listed both give an empty text.
    const Case cases[] = {
        {"aula", "media=A4 sides=two-sided-long-edge"},  // not its instance's
        {"AULA", "media=A4 sides=two-sided-long-edge"},  // names without case
        {"sala2", "number-up=2"},                        // the default's own line
        {"otra", ""},
        {"nadie", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LpQueueOptions(kFile, c.queue), c.options) << c.queue;
}

}  // namespace
}  // namespace curvarium
