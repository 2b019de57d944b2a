/*
 * Builds the colour catalogue screen by filling the shared master-list configuration with its
 * texts, a loader that asks ColoresService for the colours of a state, the new-colour sheet and a
 * circle colour for each row. That circle comes from _getColorFromString. It normalizes the
 * description, splits it into words and looks each word up in three static tables: colour words,
 * lightness factors and saturation factors. It then averages the matched colours and, when a
 * factor differs from 1, scales lightness and saturation through an HSL round trip. The tables are
 * built on first use and are only read after that.
 */
#include "screens/configuracion/gestion_colores_screen.h"

#include "services/colores_service.h"
#include "widgets/sheets/nuevo_color_sheet.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The circle beside each colour is computed from the colour's own description through
// _getColorFromString, so renaming a colour changes its swatch. Each list request passes the tab's
// state string on to ColoresService unchanged.
GestionColoresScreen::Config configuracion()
{
    GestionColoresScreen::Config c;
    c.nombre = QStringLiteral("Colores");
    c.tituloAncho = QStringLiteral("Catálogo de colores");
    c.tabs = {QStringLiteral("Activos"), QStringLiteral("Inactivos")};
    c.textoAgregar = QStringLiteral("Nuevo color");
    c.iconoVacio = QStringLiteral("palette");
    c.textoVacio = QStringLiteral("No hay colores registrados");
    c.comoCatalogo();
    c.listar = [](QString estado) { return ColoresService::instance().getColores(std::move(estado)); };
    c.formulario = [] { return new NuevoColorSheet; };
    c.anchoFormulario = 400;
    c.catalogo->iconoCrear = QStringLiteral("palette");
    c.catalogo->colorCirculo = [](const QString& d) {
        return QColor::fromRgba(GestionColoresScreen::_getColorFromString(d));
    };
    return c;
}

// The three tables, each searched in this order (the order decides between matches).
using Palabra = std::pair<QString, QRgb>;
using Factor = std::pair<QString, double>;

// Each description word takes the first entry it matches, so earlier entries win: "grisáceo" stops
// at "gris". Some words are also in the factor tables. "azul noche" averages two colours, azul and
// noche, and is then darkened by noche's lightness factor.
const QList<Palabra>& coloresConocidos()
{
    static const QList<Palabra> t = {
        {QStringLiteral("blanco"), 0xFFFFFFFF},     {QStringLiteral("white"), 0xFFFFFFFF},
        {QStringLiteral("nieve"), 0xFFFFFFFF},      {QStringLiteral("negro"), 0xFF000000},
        {QStringLiteral("black"), 0xFF000000},      {QStringLiteral("carbon"), 0xFF1C1C1C},
        {QStringLiteral("noche"), 0xFF0C0C0C},      {QStringLiteral("gris"), 0xFF9E9E9E},
        {QStringLiteral("grey"), 0xFF9E9E9E},       {QStringLiteral("plata"), 0xFFC0C0C0},
        {QStringLiteral("silver"), 0xFFC0C0C0},     {QStringLiteral("plomo"), 0xFF9E9E9E},
        {QStringLiteral("ceniza"), 0xFFB2BEB5},     {QStringLiteral("rojo"), 0xFFF44336},
        {QStringLiteral("red"), 0xFFF44336},        {QStringLiteral("carmesí"), 0xFFDC143C},
        {QStringLiteral("escarlata"), 0xFFFF2400},  {QStringLiteral("azul"), 0xFF2196F3},
        {QStringLiteral("blue"), 0xFF2196F3},       {QStringLiteral("indigo"), 0xFF3F51B5},
        {QStringLiteral("añil"), 0xFF3F51B5},       {QStringLiteral("verde"), 0xFF4CAF50},
        {QStringLiteral("green"), 0xFF4CAF50},      {QStringLiteral("esmeralda"), 0xFF50C878},
        {QStringLiteral("jade"), 0xFF00A86B},       {QStringLiteral("amarillo"), 0xFFFFEB3B},
        {QStringLiteral("yellow"), 0xFFFFEB3B},     {QStringLiteral("oro"), 0xFFFFD700},
        {QStringLiteral("gold"), 0xFFFFD700},       {QStringLiteral("naranja"), 0xFFFF9800},
        {QStringLiteral("orange"), 0xFFFF9800},     {QStringLiteral("mandarina"), 0xFFF28500},
        {QStringLiteral("zanahoria"), 0xFFED9121},  {QStringLiteral("rosa"), 0xFFE91E63},
        {QStringLiteral("pink"), 0xFFE91E63},       {QStringLiteral("magenta"), 0xFFFF00FF},
        {QStringLiteral("fucsia"), 0xFFFF00FF},     {QStringLiteral("morado"), 0xFF9C27B0},
        {QStringLiteral("purple"), 0xFF9C27B0},     {QStringLiteral("violeta"), 0xFF8F00FF},
        {QStringLiteral("lila"), 0xFFC8A2C8},       {QStringLiteral("lavanda"), 0xFFE6E6FA},
        {QStringLiteral("uva"), 0xFF6F2DA8},        {QStringLiteral("cafe"), 0xFF795548},
        {QStringLiteral("brown"), 0xFF795548},      {QStringLiteral("marron"), 0xFF795548},
        {QStringLiteral("chocolate"), 0xFF7B3F00},  {QStringLiteral("tabaco"), 0xFF6D4C41},
        {QStringLiteral("beige"), 0xFFF5F5DC},      {QStringLiteral("crema"), 0xFFFFFDD0},
        {QStringLiteral("arena"), 0xFFF4A460},      {QStringLiteral("hueso"), 0xFFE3DAC9},
        {QStringLiteral("marfil"), 0xFFFFFFF0},     {QStringLiteral("kaki"), 0xFFF0E68C},
        {QStringLiteral("khaki"), 0xFFF0E68C},      {QStringLiteral("camello"), 0xFFC19A6B},
        {QStringLiteral("camel"), 0xFFC19A6B},      {QStringLiteral("turquesa"), 0xFF40E0D0},
        {QStringLiteral("cyan"), 0xFF00BCD4},       {QStringLiteral("agua"), 0xFF00FFFF},
        {QStringLiteral("aquamarina"), 0xFF7FFFD4}, {QStringLiteral("vino"), 0xFF722F37},
        {QStringLiteral("burdeos"), 0xFF800020},    {QStringLiteral("granate"), 0xFF800000},
        {QStringLiteral("guinda"), 0xFF722F37},     {QStringLiteral("bordo"), 0xFF800020},
        {QStringLiteral("coral"), 0xFFFF7F50},      {QStringLiteral("salmon"), 0xFFFA8072},
        {QStringLiteral("mamey"), 0xFFFFA07A},      {QStringLiteral("mostaza"), 0xFFFFDB58},
        {QStringLiteral("ambar"), 0xFFFFBF00},      {QStringLiteral("miel"), 0xFFA98307},
        {QStringLiteral("oliva"), 0xFF808000},      {QStringLiteral("musgo"), 0xFF8A9A5B},
        {QStringLiteral("militar"), 0xFF4B5320},    {QStringLiteral("limon"), 0xFFCCFF00},
        {QStringLiteral("lima"), 0xFF32CD32},       {QStringLiteral("pistacho"), 0xFF93C572},
        {QStringLiteral("cielo"), 0xFF87CEEB},      {QStringLiteral("celeste"), 0xFFB2FFFF},
        {QStringLiteral("bebe"), 0xFF89CFF0},       {QStringLiteral("marino"), 0xFF000080},
        {QStringLiteral("petroleo"), 0xFF005F6A},   {QStringLiteral("pato"), 0xFF007791},
        {QStringLiteral("rey"), 0xFF4169E1},        {QStringLiteral("royal"), 0xFF4169E1},
        {QStringLiteral("acero"), 0xFF4682B4},      {QStringLiteral("terracota"), 0xFFE2725B},
        {QStringLiteral("teja"), 0xFFCC4E5C},       {QStringLiteral("ladrillo"), 0xFFCB4154},
        {QStringLiteral("menta"), 0xFF98FF98},      {QStringLiteral("piel"), 0xFFFFE0BD},
        {QStringLiteral("nude"), 0xFFE3BC9A},
    };
    return t;
}

// Matched against whole words only. Repeated words multiply, so "claro claro" scales lightness by
// 1.3 × 1.3 = 1.69 before the clamp.
const QList<Factor>& factoresLuminosidad()
{
    static const QList<Factor> t = {
        {QStringLiteral("claro"), 1.3},     {QStringLiteral("clarito"), 1.3},   {QStringLiteral("light"), 1.3},
        {QStringLiteral("palido"), 1.4},    {QStringLiteral("pastel"), 1.4},    {QStringLiteral("suave"), 1.2},
        {QStringLiteral("oscuro"), 0.6},    {QStringLiteral("dark"), 0.6},      {QStringLiteral("intenso"), 0.8},
        {QStringLiteral("fuerte"), 0.8},    {QStringLiteral("profundo"), 0.5},  {QStringLiteral("quemado"), 0.7},
        {QStringLiteral("noche"), 0.5},     {QStringLiteral("neon"), 1.1},      {QStringLiteral("fluor"), 1.1},
        {QStringLiteral("electrico"), 1.1}, {QStringLiteral("brillante"), 1.2}, {QStringLiteral("vivo"), 1.1},
        {QStringLiteral("apagado"), 0.8},   {QStringLiteral("viejo"), 0.9},     {QStringLiteral("sucio"), 0.8},
    };
    return t;
}

// Also whole words only. A word may sit in both tables: "pastel" multiplies lightness by 1.4 and
// saturation by 0.6.
const QList<Factor>& factoresSaturacion()
{
    static const QList<Factor> t = {
        {QStringLiteral("neon"), 1.5},    {QStringLiteral("fluor"), 1.5},     {QStringLiteral("electrico"), 1.5},
        {QStringLiteral("vivo"), 1.3},    {QStringLiteral("brillante"), 1.2}, {QStringLiteral("chillón"), 1.5},
        {QStringLiteral("palido"), 0.5},  {QStringLiteral("pastel"), 0.6},    {QStringLiteral("suave"), 0.7},
        {QStringLiteral("apagado"), 0.5}, {QStringLiteral("grisáceo"), 0.3},  {QStringLiteral("viejo"), 0.5},
        {QStringLiteral("sucio"), 0.6},   {QStringLiteral("intenso"), 1.2},   {QStringLiteral("fuerte"), 1.2},
    };
    return t;
}

// Linear search. A word not in the table yields 1.0, which leaves the running product unchanged.
double factorDe(const QList<Factor>& tabla, const QString& palabra)
{
    for (const auto& [p, f] : tabla)
        if (p == palabra)
            return f;
    return 1.0;
}

// std::lround rounds halves away from zero, so 127.5 becomes 128.
int redondear(double v) { return static_cast<int>(std::lround(v)); }

// The HSL model of CSS Color: hue in degrees, saturation and lightness from 0 to 1. The steps are
// written as chroma, second component and match so that the results round as the examples do
// (11.5 at the edge of floating point, for one).
struct Hsl {
    // Hue in degrees, from 0 up to but not including 360 as aHsl produces it.
    double h = 0;
    double s = 0;
    double l = 0;
};

// A modulo that stays positive, as the hue needs.
double modulo(double a, double b)
{
    // fmod keeps the sign of a, so fmod(-1, 6) is -1, and adding b gives the wrapped 5.
    const double m = std::fmod(a, b);
    return m < 0 ? m + b : m;
}

// Example: (255, 0, 0) gives r = 1, max 1, min 0, d 1 and l 0.5. The red branch then yields hue 60
// × modulo(0, 6) = 0 and saturation 1 / (1 − 0) = 1. On ties the red branch is tried first, then
// green.
Hsl aHsl(int r8, int g8, int b8)
{
    const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    Hsl c;
    c.l = (max + min) / 2.0;
    // Three equal channels: hue 0 and saturation 0.
    if (d == 0)
        return c;
    // The red branch wraps through modulo, so hues below red land in 300–360. Green gives 60–180
    // and blue 180–300.
    if (max == r)
        c.h = 60.0 * modulo((g - b) / d, 6);
    else if (max == g)
        c.h = 60.0 * ((b - r) / d + 2);
    else
        c.h = 60.0 * ((r - g) / d + 4);
    // The denominator is 0 only when l is 0 or 1, which needs max equal to min, a case already
    // returned above. The clamp keeps floating-point excess within 0–1.
    c.s = std::clamp(d / (1.0 - std::abs(2.0 * c.l - 1.0)), 0.0, 1.0);
    return c;
}

QRgb deHsl(const Hsl& c)
{
    // Example: h 0, s 1, l 0.5 gives croma 1, segunda 1 × (1 − |0 − 1|) = 0 and ajuste 0, so the
    // first branch returns (255, 0, 0).
    const double croma = (1.0 - std::abs(2.0 * c.l - 1.0)) * c.s;
    const double segunda = croma * (1.0 - std::abs(modulo(c.h / 60.0, 2.0) - 1.0));
    const double ajuste = c.l - croma / 2.0;
    double r = 0, g = 0, b = 0;
    // Each 60-degree sector puts croma and segunda into a different pair of channels; the last
    // branch covers 300 up to 360.
    if (c.h < 60) {
        r = croma;
        g = segunda;
    } else if (c.h < 120) {
        r = segunda;
        g = croma;
    } else if (c.h < 180) {
        g = croma;
        b = segunda;
    } else if (c.h < 240) {
        g = segunda;
        b = croma;
    } else if (c.h < 300) {
        r = segunda;
        b = croma;
    } else {
        r = croma;
        b = segunda;
    }
    return qRgb(redondear((r + ajuste) * 255), redondear((g + ajuste) * 255), redondear((b + ajuste) * 255));
}

} // namespace

GestionColoresScreen::GestionColoresScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}

QRgb GestionColoresScreen::_getColorFromString(const QString& descripcion)
{
    // Blank input returns one fixed colour. Input without any known colour word returns a
    // different fixed colour further down. Neither case goes through the averaging.
    if (descripcion.trimmed().isEmpty())
        return 0xFFEEEEEE;
    static const QRegularExpression kPuntuacion(QStringLiteral("[.,;]"));
    static const QRegularExpression kBlancos(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString normal = descripcion.toLower().trimmed();
    // Punctuation becomes spaces after the trim, so ".rojo" turns into " rojo". Splitting that
    // yields an empty first word, which the loop skips.
    normal.replace(kPuntuacion, QStringLiteral(" "));
    normal.replace(kBlancos, QStringLiteral(" "));

    QList<QRgb> encontrados;
    double luz = 1.0;
    double saturacion = 1.0;
    // Each word adds at most one colour. It always multiplies both factors, whether or not it
    // matched a colour.
    for (const QString& palabra : normal.split(QLatin1Char(' '))) {
        if (palabra.isEmpty())
            continue;
        // Entries of four or more letters also match inside a longer word: "azulado" holds "azul",
        // while "dorado" does not pick up the three-letter "oro".
        for (const auto& [p, color] : coloresConocidos()) {
            // Short entry words ("oro", "red") match only a whole word.
            if (p == palabra || (p.size() >= 4 && palabra.contains(p))) {
                encontrados.append(color);
                break;
            }
        }
        luz *= factorDe(factoresLuminosidad(), palabra);
        saturacion *= factorDe(factoresSaturacion(), palabra);
    }
    if (encontrados.isEmpty())
        return 0xFFE0E0E0;

    // Plain mean per channel: two matches with red 255 and 0 give 127.5, rounded to 128.
    int r = 0, g = 0, b = 0;
    for (QRgb c : std::as_const(encontrados)) {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
    }
    const double n = static_cast<double>(encontrados.size());
    const int rm = redondear(r / n), gm = redondear(g / n), bm = redondear(b / n);
    // With no modifier word the mean is returned as is, skipping the HSL round trip and its
    // rounding.
    if (luz == 1.0 && saturacion == 1.0)
        return qRgb(rm, gm, bm);

    Hsl hsl = aHsl(rm, gm, bm);
    // Lightness is clamped to 0.1–0.95: 0.5 × 1.4 = 0.7 stays, while 0.9 × 1.3 = 1.17 becomes
    // 0.95.
    hsl.l = std::clamp(hsl.l * luz, 0.1, 0.95);
    hsl.s = std::clamp(hsl.s * saturacion, 0.0, 1.0);
    return deHsl(hsl);
}
