// The game's one door to the host activity: each operation calls one static
// method of the class named by AppActivityClassName and returns. A method the
// host does not have is skipped: no call, no change, the game carries on.
#pragma once

#include <string>

class AdmobHelper {
public:
    static bool isAdShowing;                    // banner shown; set by showAd / hideAd when found

    // ------------------------------------------------------------ other games
    static void game1_link();                   // "game1_link" ()V
    static void game2_link();                   // "game2_link" ()V
    static void game3_link();                   // "game3_link" ()V
    static void game4_link();                   // "game4_link" ()V
    static void isDataConnection();             // "isDataConnection" ()V

    // ------------------------------------------------------------ banner and adverts
    static void hideAd();                       // "hideAd" ()V
    static void showAd();                       // "showAd" ()V
    static void showAdFullScreen();             // "showFullAd" ()V
    static void getScale_View();                // "getScaleLevel" ()F, into scale_view
    static void hint_enable();                  // "setHintEnable" ()V
    static void hint_rewarded();                // "callRewardedVideo" ()V
    static void Prealod_fullad();               // "Prealod_fullad" ()V
    static void SHOW_CHARTBOOST_FULLSCREEN();   // "showChartboost_FULLAD" ()V
    static void SHOW_SHARTBOOST_MOREAPP();      // "showChartboost_MOREAPP" ()V
    static void SHOW_SHARTBOOST_VIDEO_ADD();    // "showChartboost_MOREAPP" ()V as well
    static void SHOW_SHARTBOOST_REWARDED_VIDEO();  // "showChartboost_VIDEOADD" ()V
    static void SHOW_ADCOLONY_REWARDED_VIDEO(); // "Adcolony_V4V_Video" ()V
    static void APPNEXT_VIDEO_AD();             // "APPNEXT_VIDEO_AD" ()V
    static void AppLovin_FullAd();              // "AppLovin_FullAd" ()V
    static void showVideo();                    // "displayVideoAds" ()V

    // ------------------------------------------------------------ sharing and pages
    static void shareApp();                     // "shareApp" ()V
    static void rateUs();                       // "rateUs" ()V
    static void moreGames();                    // "MORE_GAME_BUTTON" ()V
    static void game_desc();                    // "game_desc" ()V
    static void exitDialog();                   // "extiDialog" ()V
    static void shareTwitter();                 // "shareTwitter" ()V
    static void ShareFb();                      // "shareFb" ()V

    // ------------------------------------------------------------ leaderboards
    static void playphone_showLederBoard();     // "playphone_showLederBoard" ()V
    static void playphone_submitscore();        // "playphone_submitscore" ()V
    static void LeaderBoard();                  // "viewBoard" ()V
    static void viewBoard();                    // "showLeaderBoard" ()V
    static bool isSignedIn();                   // "isSignedIn" ()V; always false
    static void signIn();                       // "gameServicesSignIn" ()V
    static void signOut();                      // "gameServicesSignOut" ()V
    static void submitScore(int score);         // "Submit_Score" (J)V, score widened to 64 bits
    static void unlockAchievement(const std::string& id);                // "unlockAchievement" ()V
    static void incrementAchievement(const std::string& id, int steps);  // "incrementAchievement" ()V
    static void showAchievements();             // "showAchievements" ()V
    static void showLeaderboards();             // "showLeaderBoard" ()V
    static void showLeaderboard(const std::string& id);  // "showLeaderboard" ()V
};
