/*
 * Resolves icon names to glyphs of an icon font whose ligatures turn a name such as "close" into
 * one glyph, and renders them. existeIcono() tests a name by laying it out, and ligadura() picks
 * and caches the name actually drawn. Every drawing function goes through ligadura(), so an
 * unknown variant name still draws its nearest known icon.
 */
#include "ui/tema/iconos.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

namespace ui {

namespace {

QString familiaIconos()
{
    static const QString familia = [] {
        // Added once the system's fonts are known: added before them, the installed compressed copy
        // of the same family would serve the icons, unpacked into memory.
        QFontDatabase::families();
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        const QStringList familias = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
        // If the file does not load, the family is requested by name and resolved to whatever font
        // the system has under it.
        return familias.isEmpty() ? QStringLiteral("Material Icons") : familias.first();
    }();
    return familia;
}

// Names of the newer icon sets that the installed (older) font lacks, and what stands in.
QString sustituto(const QString& nombre)
{
    static const QHash<QString, QString> tabla{
        {QStringLiteral("warning_amber"), QStringLiteral("warning")},
        {QStringLiteral("error_outline"), QStringLiteral("error")},
        {QStringLiteral("check_circle_outline"), QStringLiteral("check_circle")},
        {QStringLiteral("info_outline"), QStringLiteral("info")},
        {QStringLiteral("delete_outline"), QStringLiteral("delete")},
        {QStringLiteral("logout"), QStringLiteral("exit_to_app")},
        {QStringLiteral("login"), QStringLiteral("input")},
        {QStringLiteral("visibility_off_outlined"), QStringLiteral("visibility_off")},
    };
    // Names not in the table give an empty string, which ligadura() treats as having no
    // substitute.
    return tabla.value(nombre);
}

} // namespace

QFont fuenteIconos(int pixeles)
{
    QFont f(familiaIconos());
    f.setPixelSize(qMax(1, pixeles));
    // Font merging is off so that a name the font lacks is not drawn from another font; this keeps
    // the glyph check in existeIcono() meaningful.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

bool existeIcono(const QString& nombre)
{
    if (nombre.isEmpty())
        return false;
    QTextLayout layout(nombre, fuenteIconos(24));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glifos = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 g : run.glyphIndexes()) {
            // Glyph index 0 is the font's missing-glyph.
            if (g == 0)
                return false;
            ++glifos;
        }
    }
    // A known ligature shapes to exactly one glyph, while a name the font does not know stays as
    // several letter glyphs and fails here.
    return glifos == 1;
}

QString ligadura(const QString& nombre)
{
    // Results are cached per requested name for the life of the program, misses included, so
    // layout work runs only on a name's first request.
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(nombre);
    if (it != cache.constEnd())
        return *it;

    QString elegido = nombre;
    if (!existeIcono(nombre)) {
        QStringList candidatos;
        QString base = nombre;
        // Only the first matching suffix is removed. For example, "warning_amber_rounded" gives
        // the base "warning_amber", and the table then adds "warning". The first candidate the
        // font draws wins; if none does, the name is kept as given.
        for (const QLatin1String sufijo :
             {QLatin1String("_rounded"), QLatin1String("_outlined"), QLatin1String("_sharp")}) {
            if (base.endsWith(sufijo)) {
                base.chop(sufijo.size());
                break;
            }
        }
        candidatos << base;
        if (!sustituto(base).isEmpty())
            candidatos << sustituto(base);
        // "edit_outlined" → "edit"; "person_outline" → "person".
        if (base.endsWith(QLatin1String("_outline")))
            candidatos << base.chopped(8);
        for (const QString& c : std::as_const(candidatos)) {
            if (existeIcono(c)) {
                elegido = c;
                break;
            }
        }
    }
    cache.insert(nombre, elegido);
    return elegido;
}

QPixmap pixmapIcono(const QString& nombre, int tamano, const QColor& color)
{
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels and painted in logical ones: size 24 at a ratio of 2
    // gives a 48×48 pixmap drawn as 24×24.
    QPixmap pm(QSize(tamano, tamano) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fuenteIconos(tamano));
    p.setPen(color);
    p.drawText(QRectF(0, 0, tamano, tamano), Qt::AlignCenter, ligadura(nombre));
    return pm;
}

QIcon icono(const QString& nombre, int tamano, const QColor& color)
{
    QIcon i;
    i.addPixmap(pixmapIcono(nombre, tamano, color), QIcon::Normal);
    QColor apagado = color;
    // The disabled pixmap multiplies the colour's existing alpha by 0.38 rather than setting it
    // outright.
    apagado.setAlphaF(color.alphaF() * 0.38f);
    i.addPixmap(pixmapIcono(nombre, tamano, apagado), QIcon::Disabled);
    return i;
}

void pintarGlifo(QPainter& p, const QRectF& r, const QString& nombre, const QColor& color, int pixeles)
{
    // Saving and restoring the painter keeps the icon font and pen from leaking into the caller's
    // later drawing.
    p.save();
    p.setFont(fuenteIconos(pixeles));
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, ligadura(nombre));
    p.restore();
}

} // namespace ui
