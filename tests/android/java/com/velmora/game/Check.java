package com.velmora.game;

import java.util.Objects;

/**
 * The plain-Java tests' assertions: each failure is printed with its case,
 * and {@link #exit} ends the program with status 1 if any failed.
 */
public final class Check {
    private final String suite;
    private int passed;
    private int failed;

    public Check(String suite) { this.suite = suite; }

    public void equal(String what, Object expected, Object actual) {
        if (Objects.equals(expected, actual)) {
            ++passed;
            return;
        }
        ++failed;
        System.out.println("FAILED " + suite + ": " + what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    public void isTrue(String what, boolean value) { equal(what, true, value); }

    /** Prints the tally and exits: 0 when everything passed. */
    public void exit() {
        System.out.println(suite + ": " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
