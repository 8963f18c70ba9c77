package com.velmora.game;

import com.velmora.game.ads.AdController;

import java.util.ArrayList;
import java.util.List;

/**
 * Test stand-in for the host activity (the app's own is under
 * platform/android/java): every static method the game calls, each
 * of which only records its call. Tests read the record, choose what
 * getScaleLevel answers and may make one method throw. With an advert
 * controller installed, the advert methods also go to it, as the app's
 * activity sends them.
 */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    private static float scaleLevel = 1.0f;
    private static String throwingMethod = "";
    private static volatile AdController adverts;

    private AppActivity() {}

    // ------------------------------------------------------------ test controls
    /** Loads the game's native library through this class's loader. */
    public static void loadNative(String path) { System.load(path); }

    /** The calls so far, one "name signature" (and the long, if any) an entry. */
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static synchronized void setScaleLevel(float v) { scaleLevel = v; }

    /** The named method throws after recording its call; "" for none. */
    public static synchronized void setThrowingMethod(String name) { throwingMethod = name; }

    /** The advert glue the host methods hand their requests to; null for none. */
    public static void useAdverts(AdController controller) { adverts = controller; }

    private static synchronized void record(String name, String signature, String extra) {
        calls.add(extra.isEmpty() ? name + " " + signature : name + " " + signature + " " + extra);
        if (name.equals(throwingMethod)) throw new IllegalStateException(name + " failed");
    }

    private static void record(String name) {
        record(name, "()V", "");
        AdController a = adverts;
        if (a == null) return;
        if (AdController.isFullScreenMethod(name)) a.fullScreenRequested(name);
        else if (name.equals("showAd") || name.equals("hideAd")) a.setBannerWanted(name.equals("showAd"));
    }

    // ------------------------------------------------------------ the native side
    public static native void nativeOnHostEvent();

    // ------------------------------------------------------------ host methods
    public static void game1_link() { record("game1_link"); }
    public static void game2_link() { record("game2_link"); }
    public static void game3_link() { record("game3_link"); }
    public static void game4_link() { record("game4_link"); }
    public static void isDataConnection() { record("isDataConnection"); }
    public static void hideAd() { record("hideAd"); }
    public static void showAd() { record("showAd"); }
    public static void showFullAd() { record("showFullAd"); }

    public static float getScaleLevel() {
        float v;
        synchronized (AppActivity.class) { v = scaleLevel; }
        record("getScaleLevel", "()F", "");
        return v;
    }

    public static void setHintEnable() { record("setHintEnable"); }
    public static void callRewardedVideo() { record("callRewardedVideo"); }
    public static void Prealod_fullad() { record("Prealod_fullad"); }
    public static void shareApp() { record("shareApp"); }
    public static void rateUs() { record("rateUs"); }
    public static void MORE_GAME_BUTTON() { record("MORE_GAME_BUTTON"); }
    public static void game_desc() { record("game_desc"); }
    public static void playphone_showLederBoard() { record("playphone_showLederBoard"); }
    public static void playphone_submitscore() { record("playphone_submitscore"); }
    public static void extiDialog() { record("extiDialog"); }
    public static void showChartboost_FULLAD() { record("showChartboost_FULLAD"); }
    public static void showChartboost_MOREAPP() { record("showChartboost_MOREAPP"); }
    public static void showChartboost_VIDEOADD() { record("showChartboost_VIDEOADD"); }
    public static void Adcolony_V4V_Video() { record("Adcolony_V4V_Video"); }
    public static void APPNEXT_VIDEO_AD() { record("APPNEXT_VIDEO_AD"); }
    public static void AppLovin_FullAd() { record("AppLovin_FullAd"); }
    public static void viewBoard() { record("viewBoard"); }
    public static void displayVideoAds() { record("displayVideoAds"); }
    public static void showLeaderBoard() { record("showLeaderBoard"); }
    public static void shareTwitter() { record("shareTwitter"); }
    public static void shareFb() { record("shareFb"); }
    public static void isSignedIn() { record("isSignedIn"); }
    public static void gameServicesSignIn() { record("gameServicesSignIn"); }
    public static void gameServicesSignOut() { record("gameServicesSignOut"); }
    public static void Submit_Score(long score) { record("Submit_Score", "(J)V", Long.toString(score)); }
    public static void unlockAchievement() { record("unlockAchievement"); }
    public static void incrementAchievement() { record("incrementAchievement"); }
    public static void showAchievements() { record("showAchievements"); }
    public static void showLeaderboard() { record("showLeaderboard"); }
}
