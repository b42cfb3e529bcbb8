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

    double Top = DesignedTop;
    double Left = DesignedLeft;
    double Width = DesignedWidth;
    double Height = DesignedHeight;
    bool ThumbnailLoading = true;
    bool ThumbnailSaving = true;
    bool PasswordProtection = false;
    // Line 8 as stored (see PasswordStore for its form); only meaningful with protection on.
    QString Password;

    bool operator==(const AppSettings&) const = default;
};
