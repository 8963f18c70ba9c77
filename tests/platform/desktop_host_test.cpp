// The desktop host over a long run: it remembers the last calls in full and
// counts every call, and what it keeps does not grow with the run.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/DesktopHost.h"
#include "platform/host/HostNote.h"

namespace {

using platform::DesktopHost;

TEST(DesktopHost, ALongRunKeepsTheLastCallsAndCountsEveryOne) {
    double now = 0;
    DesktopHost host(DesktopHost::Mode::Full, [&] { return now; }, 0.8f, 7200.0);
    auto scale = host.lookupStatic(DesktopHost::kClassPath, "getScaleLevel", "()F");
    auto ad = host.lookupStatic(DesktopHost::kClassPath, "showFullAd", "()V");
    auto score = host.lookupStatic(DesktopHost::kClassPath, "Submit_Score", "(J)V");
    ASSERT_TRUE(scale && ad && score);

    // 8,000 s of frames at 60 a second, each asking for the banner scale,
    // with an advert every 1,000 frames; the banner is known after 2 hours.
    const long frames = 8000L * 60;
    float last = 0;
    for (long f = 1; f <= frames; ++f) {
        now = static_cast<double>(f) / 60;
        last = scale->callFloat();
        if (f % 1000 == 0) ad->callVoid();
    }
    score->callVoidLong(-42);

    EXPECT_EQ(last, 0.8f);
    EXPECT_EQ(host.calls().size(), DesktopHost::kKeptCalls);
    EXPECT_EQ(host.callCount("getScaleLevel"), static_cast<size_t>(frames));
    EXPECT_EQ(host.callCount("showFullAd"), static_cast<size_t>(frames / 1000));
    EXPECT_EQ(host.callCount("Submit_Score"), 1u);
    EXPECT_EQ(host.callCount("hideAd"), 0u);
    EXPECT_EQ(host.callCount("no_such_method"), 0u);
    EXPECT_EQ(host.totalCalls(), static_cast<size_t>(frames + frames / 1000 + 1));

    // The kept calls are the latest, in order: the last frame (480,000) is a
    // multiple of 1,000, so they end with scale, advert, score.
    ASSERT_GE(host.calls().size(), 3u);
    const auto& kept = host.calls();
    EXPECT_EQ(kept.back().method, "Submit_Score");
    EXPECT_EQ(kept.back().arg, -42);
    EXPECT_EQ(kept[kept.size() - 2].method, "showFullAd");
    EXPECT_EQ(kept[kept.size() - 3].method, "getScaleLevel");
    EXPECT_EQ(kept[kept.size() - 3].signature, "()F");

    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.callCount("getScaleLevel"), 0u);
    EXPECT_EQ(host.totalCalls(), 0u);
}

TEST(DesktopHost, CallsAParentShouldKnowOfBringANoteThatGoesAfterAFewSeconds) {
    double now = 0;
    DesktopHost host(DesktopHost::Mode::Full, [&] { return now; });
    platform::HostNote note;
    host.setCallObserver([&](const std::string& method) { note.hostCalled(method, now); });
    struct Case {
        const char* method;
        const char* note;   // null: none
    };
    const Case cases[] = {
        {"shareApp", "On a phone this opens the share sheet"},
        {"rateUs", "On a phone this opens the store's rating page"},
        {"MORE_GAME_BUTTON", "On a phone this opens the page of more games"},
        {"extiDialog", "On a phone this asks whether to leave the game"},
        {"showFullAd", nullptr},
        {"Prealod_fullad", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        now += 10;
        auto m = host.lookupStatic(DesktopHost::kClassPath, c.method, "()V");
        ASSERT_TRUE(m);
        m->callVoid();
        EXPECT_EQ(note.showing(now), c.note != nullptr);
        if (!c.note) continue;
        EXPECT_EQ(note.text(), c.note);
        EXPECT_TRUE(note.showing(now + platform::HostNote::kSeconds - 0.1));
        EXPECT_FALSE(note.showing(now + platform::HostNote::kSeconds));
    }
    // The banner scale, asked every frame, brings none.
    now += 10;
    host.lookupStatic(DesktopHost::kClassPath, "getScaleLevel", "()F")->callFloat();
    EXPECT_FALSE(note.showing(now));
}

}  // namespace
