package com.velmora.game.ads;

/** Where the advert glue writes its lines (the platform log on the phone). */
public interface AdLog {
    void line(String text);
}
