#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Declared only: the game draws and compiles without Qt.
class QImage;

// A picture loaded from a BMP file, drawn unscaled. When Transparent, the colour
// of its bottom-left pixel is left out wherever it is drawn.
class TBitmap {
public:
    TBitmap();

    // Raises EFOpenError ("Cannot open file "<absolute path>". <system text>") or
    // EInvalidGraphic ("Bitmap image is not valid").
    void LoadFromFile(const std::string& FileName);

    bool Transparent() const { return IsTransparent; }
    void SetTransparent(bool Value);

    int Width() const;
    int Height() const;
    const QImage& Image() const { return *Picture; }

private:
    // A horizontal run of pixels that are drawn; the key colour lies between runs.
    struct TRun {
        int Row;
        int Left;
        int Length;
    };
    static std::vector<TRun> RunsOf(const QImage& Image, bool Transparent);

    friend class TCanvas;
    // Replaced, never changed in place, so that copies share it safely.
    std::shared_ptr<const QImage> Picture;
    bool IsTransparent = false;
    std::vector<TRun> Runs;
};

// The drawing surface of an image control: a picture of the control's size,
// made on first use. Drawing calls OnChange so the control can repaint.
class TCanvas {
public:
    TCanvas(int Width, int Height);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void Draw(int X, int Y, const TBitmap& Bitmap);
    const QImage& Surface();
    int Width() const { return SurfaceWidth; }
    int Height() const { return SurfaceHeight; }

    std::function<void()> OnChange;

private:
    int SurfaceWidth;
    int SurfaceHeight;
    std::unique_ptr<QImage> Picture;
};
