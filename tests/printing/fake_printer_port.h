#pragma once
// A printer that records what it is asked to do, one line a call, and fails on request.
#include "platform/printing/printer_port.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

namespace orbelin::testing {

class FakePrinterPort : public printing::PrinterPort {
public:
    printing::Resolution DeviceResolution() override
    {
        Record("DeviceResolution");
        return resolution;
    }
    void SetTitle(const std::u16string& title) override { Record("SetTitle " + QString::fromStdU16String(title)); }
    void BeginDoc() override { Record("BeginDoc"); }
    void StretchDraw(const model::DeviceRect& r, const imaging::Bitmap32& picture) override
    {
        drawnPicture = picture;
        Record(QStringLiteral("StretchDraw %1,%2,%3,%4 %5x%6")
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom)
                   .arg(picture.Width())
                   .arg(picture.Height()));
    }
    bool DrawsJpeg() const override { return drawsJpeg; }
    void DrawJpeg(const model::DeviceRect& r, bool turned, std::span<const uint8_t> jpeg,
                  const imaging::JpegCheck& picture) override
    {
        drawnJpeg.assign(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
        Record(QStringLiteral("DrawJpeg %1,%2,%3,%4 %5%6x%7")
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom)
                   .arg(turned ? "turned " : "")
                   .arg(picture.width)
                   .arg(picture.height));
    }
    void EndDoc() override { Record("EndDoc"); }
    void Abort() override { Record("Abort"); }

    // Appends the call to `calls`; throws when it starts with one of `failing`.
    void Record(const QString& call)
    {
        calls.append(call);
        for (const QString& name : failing)
            if (call.startsWith(name))
                throw std::runtime_error(("failing " + name).toStdString());
    }

    printing::Resolution resolution{600, 600};
    bool drawsJpeg = false;  // takes JPEG data as it is, as the Linux printer does
    QStringList failing;
    QStringList calls;
    imaging::Bitmap32 drawnPicture;
    std::string drawnJpeg;
};

}  // namespace orbelin::testing
