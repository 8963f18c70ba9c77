package com.velmora.game;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;

import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.helpers.DefaultHandler;

/**
 * The app's manifest, parsed as XML, against what a children's app may ask
 * for: the network and its state, nothing more; no advertising ID (removed
 * with the manifest tools' remove marker, so that no advert library can
 * merge it back in); no location, phone state, contacts, camera or
 * microphone; no cloud backup. First the rules are shown to catch each fault
 * in a small manifest, then the app's own must pass them.
 *
 * Usage: ManifestCheck PATH_TO_AndroidManifest.xml
 */
public final class ManifestCheck {
    private ManifestCheck() {}

    static final String ANDROID = "http://schemas.android.com/apk/res/android";
    static final String TOOLS = "http://schemas.android.com/tools";
    static final String AD_ID = "com.google.android.gms.permission.AD_ID";
    static final Set<String> ALLOWED = new HashSet<>(Arrays.asList(
            "android.permission.INTERNET", "android.permission.ACCESS_NETWORK_STATE"));
    static final Set<String> FORBIDDEN = new HashSet<>(Arrays.asList(
            AD_ID, "android.permission.ACCESS_ADSERVICES_AD_ID",
            "android.permission.ACCESS_FINE_LOCATION", "android.permission.ACCESS_COARSE_LOCATION",
            "android.permission.ACCESS_BACKGROUND_LOCATION", "android.permission.ACCESS_MEDIA_LOCATION",
            "android.permission.READ_PHONE_STATE", "android.permission.READ_PHONE_NUMBERS",
            "android.permission.READ_PRIVILEGED_PHONE_STATE", "android.permission.CALL_PHONE",
            "android.permission.READ_CONTACTS", "android.permission.WRITE_CONTACTS",
            "android.permission.GET_ACCOUNTS", "android.permission.CAMERA",
            "android.permission.RECORD_AUDIO"));
    // Every element that asks for a permission, whatever the API level.
    static final Set<String> PERMISSION_TAGS = new HashSet<>(Arrays.asList(
            "uses-permission", "uses-permission-sdk-23", "uses-permission-sdk-m"));

    /** What is wrong with the manifest; empty when it keeps the rules. */
    static List<String> problems(Document doc) {
        List<String> out = new ArrayList<>();
        Element root = doc.getDocumentElement();
        if (root == null || !"manifest".equals(root.getLocalName())) {
            out.add("not a manifest");
            return out;
        }
        boolean adIdRemoved = false;
        NodeList all = root.getElementsByTagNameNS("*", "*");
        for (int i = 0; i < all.getLength(); ++i) {
            Element e = (Element) all.item(i);
            if (!PERMISSION_TAGS.contains(e.getLocalName())) continue;
            String name = e.getAttributeNS(ANDROID, "name");
            boolean removed = "remove".equals(e.getAttributeNS(TOOLS, "node"));
            if (name.isEmpty()) {
                out.add(e.getLocalName() + " without android:name");
            } else if (removed) {
                if (name.equals(AD_ID)) adIdRemoved = true;
            } else if (FORBIDDEN.contains(name)) {
                out.add("forbidden permission " + name);
            } else if (!ALLOWED.contains(name)) {
                out.add("permission " + name + " is neither the network's nor its state's");
            }
        }
        if (!adIdRemoved) out.add(AD_ID + " is not removed with tools:node=\"remove\"");
        NodeList apps = root.getElementsByTagNameNS("*", "application");
        for (int i = 0; i < apps.getLength(); ++i) {
            if (!"false".equals(((Element) apps.item(i)).getAttributeNS(ANDROID, "allowBackup")))
                out.add("application without android:allowBackup=\"false\"");
        }
        return out;
    }

    static DocumentBuilder parser() throws Exception {
        DocumentBuilderFactory f = DocumentBuilderFactory.newInstance();
        f.setNamespaceAware(true);
        f.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        f.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
        f.setExpandEntityReferences(false);
        DocumentBuilder b = f.newDocumentBuilder();
        b.setErrorHandler(new DefaultHandler());   // a fault throws, and prints nothing
        return b;
    }

    static List<String> problemsOf(String xml) throws Exception {
        return problems(parser().parse(new ByteArrayInputStream(xml.getBytes(StandardCharsets.UTF_8))));
    }

    private static String manifest(String permissions, String application) {
        return "<manifest xmlns:android=\"" + ANDROID + "\" xmlns:tools=\"" + TOOLS + "\">"
                + permissions + "<application " + application + "/></manifest>";
    }

    private static String use(String name) { return "<uses-permission android:name=\"" + name + "\"/>"; }

    private static String remove(String name) {
        return "<uses-permission android:name=\"" + name + "\" tools:node=\"remove\"/>";
    }

    public static void main(String[] args) throws Exception {
        Check check = new Check("manifest");
        final String good = use("android.permission.INTERNET") + use("android.permission.ACCESS_NETWORK_STATE")
                + remove(AD_ID);
        final String noBackup = "android:allowBackup=\"false\"";
        String[][] cases = {
            // manifest, the problems expected ("" for none, "|" between two)
            {manifest(good, noBackup), ""},
            {manifest(good + remove("android.permission.CAMERA"), noBackup), ""},
            {manifest(good + use("android.permission.CAMERA"), noBackup), "forbidden permission android.permission.CAMERA"},
            {manifest(good + use("android.permission.RECORD_AUDIO"), noBackup), "forbidden permission android.permission.RECORD_AUDIO"},
            {manifest(good + use("android.permission.READ_PHONE_STATE"), noBackup), "forbidden permission android.permission.READ_PHONE_STATE"},
            {manifest(good + use("android.permission.READ_CONTACTS"), noBackup), "forbidden permission android.permission.READ_CONTACTS"},
            {manifest(good + "<uses-permission-sdk-23 android:name=\"android.permission.ACCESS_FINE_LOCATION\"/>", noBackup),
                "forbidden permission android.permission.ACCESS_FINE_LOCATION"},
            {manifest(good + use(AD_ID), noBackup), "forbidden permission " + AD_ID},
            {manifest(use("android.permission.INTERNET"), noBackup), AD_ID + " is not removed with tools:node=\"remove\""},
            {manifest(good + use("android.permission.ACCESS_WIFI_STATE"), noBackup),
                "permission android.permission.ACCESS_WIFI_STATE is neither the network's nor its state's"},
            {manifest(good, "android:allowBackup=\"true\""), "application without android:allowBackup=\"false\""},
            // A marker in another namespace is not the manifest tools' marker.
            {manifest(use("android.permission.INTERNET")
                    + "<uses-permission xmlns:t=\"urn:other\" android:name=\"" + AD_ID + "\" t:node=\"remove\"/>", noBackup),
                "forbidden permission " + AD_ID + "|" + AD_ID + " is not removed with tools:node=\"remove\""},
        };
        for (String[] c : cases) {
            List<String> got = problemsOf(c[0]);
            List<String> expected = c[1].isEmpty() ? List.of() : Arrays.asList(c[1].split("\\|"));
            check.equal("the rules on " + c[0], expected, got);
        }
        check.equal("a document type is refused", true, refused(
                "<!DOCTYPE manifest [<!ENTITY x \"y\">]><manifest/>"));

        if (args.length != 1) {
            check.equal("the app's manifest is given", 1, args.length);
        } else {
            File app = new File(args[0]);
            check.equal("the app's manifest " + app, List.of(), problems(parser().parse(app)));
        }
        check.exit();
    }

    private static boolean refused(String xml) {
        try {
            problemsOf(xml);
            return false;
        } catch (Exception expected) {
            return true;
        }
    }
}
