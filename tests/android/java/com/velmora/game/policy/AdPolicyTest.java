package com.velmora.game.policy;

import com.velmora.game.Check;

/**
 * The advert policy driven through one table with a fake clock: each row is
 * a step at a time (seconds since the clock's zero) and what must come of it.
 */
public final class AdPolicyTest {
    private AdPolicyTest() {}

    private static final String LEVEL = "showFullAd";
    private static final String MID_PLAY = "AppLovin_FullAd";

    // what: "launch", "close", or the host method of a request.
    private static final class Row {
        final double at;
        final String what;
        final AdPolicy.Decision expected;   // null for launch and close
        final boolean bannerAfter;
        final String reasonHas;             // a word the drop's reason must hold

        Row(double at, String what, AdPolicy.Decision expected, boolean bannerAfter, String reasonHas) {
            this.at = at;
            this.what = what;
            this.expected = expected;
            this.bannerAfter = bannerAfter;
            this.reasonHas = reasonHas;
        }
    }

    private static Row launch(double at) { return new Row(at, "launch", null, true, ""); }

    private static Row close(double at) { return new Row(at, "close", null, true, ""); }

    private static Row show(double at, String method) {
        return new Row(at, method, AdPolicy.Decision.SHOW, false, "");
    }

    private static Row drop(double at, String method, boolean banner, String reasonHas) {
        return new Row(at, method, AdPolicy.Decision.DROP, banner, reasonHas);
    }

    public static void main(String[] args) {
        Check check = new Check("AdPolicy");
        Row[] fresh = {
            drop(0, LEVEL, true, "launch"),           // nothing before the cold start
            close(1),                                  // a close with nothing up changes nothing
            launch(100),
            drop(115, LEVEL, true, "60 s"),            // launch, then the level screen at 15 s
            drop(115, MID_PLAY, true, "interrupt"),
            drop(159.999, LEVEL, true, "60 s"),
            show(160, LEVEL),                          // the quiet minute is over to the millisecond
            close(165),
        };
        Row[] table = {
            launch(0),
            drop(15, LEVEL, true, "60 s"),
            show(70, LEVEL),
            drop(71, LEVEL, false, "already up"),      // the banner stays hidden until the close
            drop(72, MID_PLAY, false, "interrupt"),
            close(80),
            drop(180, LEVEL, true, "180 s"),           // 100 s after that close
            drop(259.999, LEVEL, true, "180 s"),
            show(280, LEVEL),                          // 200 s after it
            close(281),
            drop(2000, MID_PLAY, true, "interrupt"),   // mid-play: never, however long the wait
            drop(2000, "showChartboost_FULLAD", true, "natural break"),
            drop(2000, "displayVideoAds", true, "natural break"),
            drop(2000, "callRewardedVideo", true, "natural break"),
            drop(2000, "", true, "natural break"),
            show(2000, LEVEL),
            close(2180),
            show(2360, LEVEL),                         // exactly 180 s after the close
            close(2361),
            launch(5000),                              // a new cold start: a new quiet minute
            drop(5030, LEVEL, true, "60 s"),
            show(5060, LEVEL),
        };
        run(check, "from a fresh policy", fresh);
        run(check, "the rules' table", table);
        check.exit();
    }

    private static void run(Check check, String name, Row[] rows) {
        AdPolicy policy = new AdPolicy();
        for (Row r : rows) {
            long now = Math.round(r.at * 1000);
            String where = name + ", " + r.what + " at " + r.at + " s";
            switch (r.what) {
                case "launch":
                    policy.onLaunch(now);
                    break;
                case "close":
                    policy.onFullScreenClosed(now);
                    break;
                default:
                    check.equal(where, r.expected, policy.onFullScreenRequest(r.what, now));
                    if (r.expected == AdPolicy.Decision.DROP)
                        check.isTrue(where + ": the reason \"" + policy.lastReason() + "\" names " + r.reasonHas,
                                policy.lastReason().contains(r.reasonHas));
                    else
                        check.equal(where + ": no reason", "", policy.lastReason());
                    break;
            }
            check.equal(where + ": banner allowed", r.bannerAfter, policy.bannerAllowed());
        }
    }
}
