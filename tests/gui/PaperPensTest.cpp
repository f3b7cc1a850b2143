#include "gui/QtDevice.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using platform::rgb;

// WCAG contrast of a colour with white paper.
double ContrastOnWhite(platform::ColorRef c)
{
    const auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(platform::redOf(c)) + 0.7152 * linear(platform::greenOf(c))
        + 0.0722 * linear(platform::blueOf(c));
    return 1.05 / (l + 0.05);
}

// Greys too light on white print black; colours that stand out stay; a
// light colour keeps its hue, darkened until it stands out (3:1), so that
// rules told apart by colour on screen (cut white, partial cut orange,
// perforated crease pink) are told apart on paper too.
TEST(PaperPens, LightColoursPrintDarkenedInTheirOwnHue)
{
    struct Case {
        const char* name;
        platform::ColorRef colour;
        platform::ColorRef printed; // 0xFFFFFFFF: darkened in its own hue
    };
    constexpr platform::ColorRef kDarkened = 0xFFFFFFFF;
    const Case cases[] = {
        {"white", rgb(255, 255, 255), rgb(0, 0, 0)},
        {"light grey", rgb(192, 192, 192), rgb(0, 0, 0)},
        {"red", rgb(255, 0, 0), rgb(255, 0, 0)},
        {"blue", rgb(0, 0, 255), rgb(0, 0, 255)},
        {"magenta", rgb(255, 0, 255), rgb(255, 0, 255)},
        {"dark green", rgb(0, 128, 0), rgb(0, 128, 0)},
        {"black", rgb(0, 0, 0), rgb(0, 0, 0)},
        {"yellow", rgb(255, 255, 0), kDarkened},
        {"cyan", rgb(0, 255, 255), kDarkened},
        {"green", rgb(0, 255, 0), kDarkened},
        {"orange", rgb(255, 128, 0), kDarkened},
        {"pink", rgb(255, 128, 128), kDarkened},
        {"light green", rgb(128, 255, 128), kDarkened},
        {"lavender", rgb(192, 192, 255), kDarkened},
    };
    std::set<platform::ColorRef> printed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ColorRef paper = gui::PaperColour(c.colour);
        printed.insert(paper);
        if (c.printed != kDarkened) {
            EXPECT_EQ(paper, c.printed);
            continue;
        }
        EXPECT_GE(ContrastOnWhite(paper), 3.0);
        EXPECT_LT(ContrastOnWhite(paper), 3.2); // no darker than needed
        // The same hue: each channel scaled by one factor (within rounding).
        const double k = std::max({platform::redOf(paper), platform::greenOf(paper), platform::blueOf(paper)})
            / double(std::max({platform::redOf(c.colour), platform::greenOf(c.colour), platform::blueOf(c.colour)}));
        EXPECT_NEAR(platform::redOf(paper), platform::redOf(c.colour) * k, 1.0);
        EXPECT_NEAR(platform::greenOf(paper), platform::greenOf(c.colour) * k, 1.0);
        EXPECT_NEAR(platform::blueOf(paper), platform::blueOf(c.colour) * k, 1.0);
    }
    // White and grey share black; every other colour prints as its own.
    EXPECT_EQ(printed.size(), std::size(cases) - 2);
}

TEST(PaperPens, AOnePixelRuleIsScaledToTheDeviceAndTurnsBlack)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gui::QtDevice device(&image);
        device.setPaperPens(6.0);
        device.selectPen(platform::Pen::make(platform::PenStyle::Solid, 1, rgb(255, 255, 255)));
        device.moveTo(10, 50);
        device.lineTo(90, 50);
    }
    int across = 0;
    for (int y = 40; y < 60; ++y) {
        const QColor c = image.pixelColor(50, y);
        if (c.red() < 128 && c.green() < 128)
            ++across;
    }
    EXPECT_NEAR(across, 6, 1);

    // Off again: the screen's one-pixel pen.
    image.fill(Qt::white);
    {
        gui::QtDevice device(&image);
        device.setPaperPens(6.0);
        device.setPaperPens(0.0);
        device.selectPen(platform::Pen::make(platform::PenStyle::Solid, 1, rgb(0, 0, 0)));
        device.moveTo(10, 50);
        device.lineTo(90, 50);
    }
    int thin = 0;
    for (int y = 40; y < 60; ++y)
        thin += image.pixelColor(50, y).red() < 128 ? 1 : 0;
    EXPECT_EQ(thin, 1);
}

} // namespace
