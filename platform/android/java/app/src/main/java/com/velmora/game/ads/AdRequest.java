package com.velmora.game.ads;

/**
 * One advert request as the app makes every one of them: for a child's app,
 * child-directed, under the age of consent, non-personalised (contextual
 * only: no device identifier, no profile) and rated for general audiences.
 * There is no way to build any other kind; an adapter passes each flag on to
 * its library as that library names it.
 */
public final class AdRequest {
    public enum Kind { FULL_SCREEN, BANNER }

    /** The rating the advert content may have at most: general audiences. */
    public static final String MAX_CONTENT_RATING = "G";

    public final Kind kind;
    /** What asked for it: the game's host method, or "banner". */
    public final String placement;
    public final boolean childDirected;
    public final boolean underAgeOfConsent;
    public final boolean nonPersonalised;
    public final String maxContentRating;

    private AdRequest(Kind kind, String placement) {
        this.kind = kind;
        this.placement = placement;
        this.childDirected = true;
        this.underAgeOfConsent = true;
        this.nonPersonalised = true;
        this.maxContentRating = MAX_CONTENT_RATING;
    }

    public static AdRequest fullScreen(String method) { return new AdRequest(Kind.FULL_SCREEN, method); }

    public static AdRequest banner() { return new AdRequest(Kind.BANNER, "banner"); }

    @Override
    public String toString() {
        return (kind == Kind.FULL_SCREEN ? "full-screen " + placement : "banner")
                + (childDirected ? ", child-directed" : "")
                + (underAgeOfConsent ? ", under the age of consent" : "")
                + (nonPersonalised ? ", non-personalised" : "")
                + ", rated " + maxContentRating;
    }
}
