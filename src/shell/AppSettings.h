#pragma once

#include <QString>

// What carries over from one run to the next in the settings file. Window geometry is the main
// window's outer frame in twips.
struct AppSettings {
    // The main window as designed: the values a fresh install starts with.
    static constexpr double DesignedTop = 525;
    static constexpr double DesignedLeft = 165;
    static constexpr double DesignedWidth = 9570;
    static constexpr double DesignedHeight = 6345;

    double top = DesignedTop;
    double left = DesignedLeft;
    double width = DesignedWidth;
    double height = DesignedHeight;
    bool thumbnailLoading = true;
    bool thumbnailSaving = true;
    bool passwordProtection = false;
    // Line 8 as stored (see PasswordStore for its form); only meaningful with protection on.
    QString password;

    bool operator==(const AppSettings&) const = default;
};
