// Draws the application icon: the black and the white checker of the game,
// overlapping, in the colours of data/cierny.bmp and data/biely.bmp. One list of
// circles gives both the SVG and the 48 × 48 and 256 × 256 PNG renderings, laid
// out as in the hicolor icon theme. To regenerate, from the top of the source tree:
//
//     cmake --build build/dev --target zarivet_icon
//     build/dev/tools/zarivet_icon packaging/icons sk.zarivet.Zarivet
//
// and commit the three files. `zarivet_icon --check <icon folder> <icon name>` tells
// whether the committed files are what it draws now.

#include "tools/CheckerColours.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The icon is designed on a 256-unit square.
constexpr double Canvas = 256;
const std::vector<int> PixelSizes{48, 256};

struct TStop {
    double Offset;
    QColor Colour;
};

struct TGradient {
    double X, Y, Radius;
    std::vector<TStop> Stops;
};

// A filled circle: in one colour, or in a radial gradient when it has one.
struct TCircle {
    double X, Y, Radius;
    QColor Colour;
    std::optional<TGradient> Gradient;
};

// The rings keep the proportions of the 22-pixel checker pictures (radius 11):
// edge, rim down to 10, groove down to 7.8, a face of 6.6 lit from the top left.
void AddChecker(std::vector<TCircle>& Circles, double X, double Y, double Radius,
                const TCheckerColours& Colours) {
    const double Unit = Radius / 11;
    const QColor Shadow(0, 0, 0, 90);
    const QColor NoShadow(0, 0, 0, 0);
    const double ShadowX = X + 0.6 * Unit;
    const double ShadowY = Y + Unit;
    const double ShadowRadius = Radius * 1.08;
    const TGradient SoftEdge{
        ShadowX, ShadowY, ShadowRadius, {{0, Shadow}, {0.86, Shadow}, {1, NoShadow}}};
    Circles.push_back({ShadowX, ShadowY, ShadowRadius, Shadow, SoftEdge});
    Circles.push_back({X, Y, Radius, Colours.Edge, {}});
    Circles.push_back({X, Y, 10 * Unit, Colours.Rim, {}});
    Circles.push_back({X, Y, 7.8 * Unit, Colours.Groove, {}});
    const TGradient Lit{X - 2.5 * Unit,
                        Y - 2.5 * Unit,
                        6.5 * Unit,
                        {{0, Mix(Colours.Face, Colours.Light, 0.8)}, {1, Colours.Face}}};
    Circles.push_back({X, Y, 6.6 * Unit, Colours.Face, Lit});
}

std::vector<TCircle> DrawIcon() {
    std::vector<TCircle> Circles;
    AddChecker(Circles, 98, 96, 82, BlackChecker);
    AddChecker(Circles, 158, 158, 82, WhiteChecker);
    return Circles;
}

QString Hex(const QColor& Colour) {
    return Colour.name(QColor::HexRgb);
}

QString Number(double Value) {
    return QString::number(Value, 'g', 6);
}

QString Svg(const std::vector<TCircle>& Circles) {
    QString Text;
    QTextStream Out(&Text);
    Out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Canvas << "\" height=\""
        << Canvas << "\" viewBox=\"0 0 " << Canvas << ' ' << Canvas << "\">\n";
    int Gradients = 0;
    for (const TCircle& Circle : Circles) {
        QString Fill = "fill=\"" + Hex(Circle.Colour) + '"';
        if (Circle.Gradient) {
            const TGradient& Gradient = *Circle.Gradient;
            const QString Id = "g" + QString::number(++Gradients);
            Out << "  <radialGradient id=\"" << Id << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
                << Number(Gradient.X) << "\" cy=\"" << Number(Gradient.Y) << "\" r=\""
                << Number(Gradient.Radius) << "\">\n";
            for (const TStop& Stop : Gradient.Stops)
                Out << "    <stop offset=\"" << Number(Stop.Offset) << "\" stop-color=\""
                    << Hex(Stop.Colour) << "\" stop-opacity=\"" << Number(Stop.Colour.alphaF())
                    << "\"/>\n";
            Out << "  </radialGradient>\n";
            Fill = "fill=\"url(#" + Id + ")\"";
        }
        Out << "  <circle cx=\"" << Number(Circle.X) << "\" cy=\"" << Number(Circle.Y) << "\" r=\""
            << Number(Circle.Radius) << "\" " << Fill << "/>\n";
    }
    Out << "</svg>\n";
    return Text;
}

QImage Png(const std::vector<TCircle>& Circles, int Size) {
    QImage Picture(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(Qt::NoPen);
    Painter.scale(Size / Canvas, Size / Canvas);
    for (const TCircle& Circle : Circles) {
        if (Circle.Gradient) {
            QRadialGradient Gradient(Circle.Gradient->X, Circle.Gradient->Y,
                                     Circle.Gradient->Radius);
            for (const TStop& Stop : Circle.Gradient->Stops)
                Gradient.setColorAt(Stop.Offset, Stop.Colour);
            Painter.setBrush(Gradient);
        } else {
            Painter.setBrush(Circle.Colour);
        }
        Painter.drawEllipse(QPointF(Circle.X, Circle.Y), Circle.Radius, Circle.Radius);
    }
    return Picture;
}

bool Fail(const QString& Path) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(Path));
    return false;
}

bool WriteSvg(const QString& Folder, const QString& Name, const std::vector<TCircle>& Circles) {
    const QString Path = Folder + "/scalable/apps/" + Name + ".svg";
    QFile File(Path);
    if (!QDir().mkpath(Folder + "/scalable/apps") || !File.open(QIODevice::WriteOnly))
        return Fail(Path);
    return File.write(Svg(Circles).toUtf8()) >= 0 || Fail(Path);
}

bool WritePng(const QString& Folder, const QString& Name, const std::vector<TCircle>& Circles,
              int Size) {
    const QString Theme = QString("%1/%2x%2/apps").arg(Folder).arg(Size);
    const QString Path = Theme + '/' + Name + ".png";
    return (QDir().mkpath(Theme) && Png(Circles, Size).save(Path, "PNG")) || Fail(Path);
}

bool Differs(const QString& Path) {
    std::fprintf(stderr, "%s differs from what the generator draws\n", qPrintable(Path));
    return false;
}

bool SvgMatches(const QString& Folder, const QString& Name, const std::vector<TCircle>& Circles) {
    const QString Path = Folder + "/scalable/apps/" + Name + ".svg";
    QFile File(Path);
    return (File.open(QIODevice::ReadOnly) && File.readAll() == Svg(Circles).toUtf8()) ||
           Differs(Path);
}

// Qt's antialiasing and gradients round differently on different vector units, by one
// step of a channel at most; anything more is a change of the drawing.
bool PngMatches(const QString& Folder, const QString& Name, const std::vector<TCircle>& Circles,
                int Size) {
    const QString Path = QString("%1/%2x%2/apps/%3.png").arg(Folder).arg(Size).arg(Name);
    const QImage Committed = QImage(Path, "PNG").convertToFormat(QImage::Format_ARGB32);
    const QImage Drawn = Png(Circles, Size).convertToFormat(QImage::Format_ARGB32);
    if (Committed.size() != Drawn.size())
        return Differs(Path);
    for (int Y = 0; Y < Size; ++Y)
        for (int X = 0; X < Size; ++X) {
            const QRgb A = Committed.pixel(X, Y);
            const QRgb B = Drawn.pixel(X, Y);
            for (int Shift : {0, 8, 16, 24})
                if (std::abs(int((A >> Shift) & 0xff) - int((B >> Shift) & 0xff)) > 1)
                    return Differs(Path);
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool Check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !Check) {
        std::fprintf(stderr, "usage: %s [--check] <icon folder> <icon name>\n", argv[0]);
        return 2;
    }
    const QString Folder = QString::fromLocal8Bit(argv[argc - 2]);
    const QString Name = QString::fromLocal8Bit(argv[argc - 1]);
    const std::vector<TCircle> Circles = DrawIcon();
    if (Check) {
        bool Matches = SvgMatches(Folder, Name, Circles);
        for (int Size : PixelSizes)
            Matches = PngMatches(Folder, Name, Circles, Size) && Matches;
        return Matches ? 0 : 1;
    }
    bool Written = WriteSvg(Folder, Name, Circles);
    for (int Size : PixelSizes)
        Written = Written && WritePng(Folder, Name, Circles, Size);
    return Written ? 0 : 1;
}
