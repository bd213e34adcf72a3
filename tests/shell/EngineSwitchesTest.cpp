// The engine switches Scrivlet starts with when the user has set none.
#include "shell/EngineSwitches.h"

#include <QList>

#include <gtest/gtest.h>

using namespace scrivlet;

TEST(EngineSwitches, OneRendererAlwaysNoZygoteOnlyWithoutSandbox)
{
    struct Case
    {
        bool sandboxOff;
        bool zygoteOff;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        const QList<QByteArray> switches = PreviewEngineSwitches(c.sandboxOff).split(' ');
        EXPECT_TRUE(switches.contains("--renderer-process-limit=1"));
        EXPECT_TRUE(switches.contains("--enable-low-end-device-mode"));
        // With the sandbox on the engine refuses to start at all when told to go without its
        // zygote.
        EXPECT_EQ(switches.contains("--no-zygote"), c.zygoteOff) << c.sandboxOff;
    }
}
