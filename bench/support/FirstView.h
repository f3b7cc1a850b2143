#pragma once
// A die as the user meets it after File > Open: a view of 1600 × 1000 set
// up on the opened document (ViewCore::OnInitialUpdate) and its first
// paint done, with the factory line types of Defaults/linetypes.ini in the
// view's default display mode. NullDevice draws nothing, so that a paint
// is the model side alone.
#include "display/DisplayList.h"
#include "linetype/LinetypeTable.h"
#include "platform/Device.h"
#include "platform/ScopedOverride.h"
#include "view/ViewCore.h"

#include <memory>
#include <span>

class CMorvekDoc;

namespace bench {

inline constexpr int kViewWidth = 1600;
inline constexpr int kViewHeight = 1000;

// The factory line types with the special names, as the program loads
// them, installed for the display lists while it lives.
struct FactoryLinetypes {
    FactoryLinetypes();
    LinetypeTable table;
    platform::ScopedOverride<LinetypeTable*> linked = DisplayList::InstallLinetypeTable(table);
};

// A device that draws nothing.
class NullDevice : public platform::Device {
public:
    int width() const override { return kViewWidth; }
    int height() const override { return kViewHeight; }
    std::unique_ptr<Device> createCompatible(int, int) const override { return std::make_unique<NullDevice>(); }

protected:
    void drawLine(platform::DevicePoint, platform::DevicePoint) override {}
    void drawArc(platform::DevicePoint, platform::DevicePoint, platform::DevicePoint, platform::DevicePoint) override {}
    void drawAngleArc(platform::DevicePoint, int, double, double) override {}
    void drawPolygon(std::span<const platform::DevicePoint>) override {}
    void drawRectangle(platform::DevicePoint, platform::DevicePoint) override {}
    void drawEllipse(platform::DevicePoint, platform::DevicePoint) override {}
    void drawText(platform::DevicePoint, const QString&) override {}
    void copyFrom(platform::DevicePoint, int, int, const Device&, platform::DevicePoint) override {}
    void drawPicture(platform::DevicePoint, int, int, const platform::Picture&) override {}
};

// The document in a view, its first paint done into devices that draw
// nothing.
struct FirstView {
    explicit FirstView(CMorvekDoc& doc);
    ViewCore view{nullptr};
    NullDevice drawing;
    NullDevice overlay;
};

} // namespace bench
