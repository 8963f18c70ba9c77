package com.velmora.game;

/**
 * A host class whose every method throws, as a host in trouble does: the
 * game must clear each exception, say so, and go on as if the method were
 * not there.
 */
public final class ThrowingActivity {
    private static int calls;

    private ThrowingActivity() {}

    public static synchronized int takeCallCount() {
        int n = calls;
        calls = 0;
        return n;
    }

    private static synchronized RuntimeException fail(String name) {
        ++calls;
        return new IllegalStateException(name + " failed");
    }

    public static void game1_link() { throw fail("game1_link"); }
    public static void game2_link() { throw fail("game2_link"); }
    public static void game3_link() { throw fail("game3_link"); }
    public static void game4_link() { throw fail("game4_link"); }
    public static void isDataConnection() { throw fail("isDataConnection"); }
    public static void hideAd() { throw fail("hideAd"); }
    public static void showAd() { throw fail("showAd"); }
    public static void showFullAd() { throw fail("showFullAd"); }
    public static void setHintEnable() { throw fail("setHintEnable"); }
    public static void callRewardedVideo() { throw fail("callRewardedVideo"); }
    public static void Prealod_fullad() { throw fail("Prealod_fullad"); }
    public static void shareApp() { throw fail("shareApp"); }
    public static void rateUs() { throw fail("rateUs"); }
    public static void MORE_GAME_BUTTON() { throw fail("MORE_GAME_BUTTON"); }
    public static void game_desc() { throw fail("game_desc"); }
    public static void playphone_showLederBoard() { throw fail("playphone_showLederBoard"); }
    public static void playphone_submitscore() { throw fail("playphone_submitscore"); }
    public static void extiDialog() { throw fail("extiDialog"); }
    public static void showChartboost_FULLAD() { throw fail("showChartboost_FULLAD"); }
    public static void showChartboost_MOREAPP() { throw fail("showChartboost_MOREAPP"); }
    public static void showChartboost_VIDEOADD() { throw fail("showChartboost_VIDEOADD"); }
    public static void Adcolony_V4V_Video() { throw fail("Adcolony_V4V_Video"); }
    public static void APPNEXT_VIDEO_AD() { throw fail("APPNEXT_VIDEO_AD"); }
    public static void AppLovin_FullAd() { throw fail("AppLovin_FullAd"); }
    public static void viewBoard() { throw fail("viewBoard"); }
    public static void displayVideoAds() { throw fail("displayVideoAds"); }
    public static void showLeaderBoard() { throw fail("showLeaderBoard"); }
    public static void shareTwitter() { throw fail("shareTwitter"); }
    public static void shareFb() { throw fail("shareFb"); }
    public static void isSignedIn() { throw fail("isSignedIn"); }
    public static void gameServicesSignIn() { throw fail("gameServicesSignIn"); }
    public static void gameServicesSignOut() { throw fail("gameServicesSignOut"); }
    public static void unlockAchievement() { throw fail("unlockAchievement"); }
    public static void incrementAchievement() { throw fail("incrementAchievement"); }
    public static void showAchievements() { throw fail("showAchievements"); }
    public static void showLeaderboard() { throw fail("showLeaderboard"); }
    public static float getScaleLevel() { throw fail("getScaleLevel"); }
    public static void Submit_Score(long score) { throw fail("Submit_Score"); }
}
