#pragma once
// The theme: every colour the program uses by name, and the one style sheet built from them.
// Use the constants with QColor::fromRgba(ui::tema::marca) or ui::tema::color(ui::tema::marca);
// use ui::tema::fuente(px, peso) for Roboto at a pixel size. MyApp calls aplicar() once at start;
// tests that want the real look may call it too.
#include <QColor>
#include <QFont>
#include <QString>

class QApplication;

namespace ui::tema {

// Brand (the theme's seed colour) and page background.
inline constexpr QRgb marca = 0xFF3730A3;
inline constexpr QRgb fondoPagina = 0xFFF4F6F9;
inline constexpr QRgb blanco = 0xFFFFFFFF;
inline constexpr QRgb negro = 0xFF000000;

// Toasts (and the red, green and orange used elsewhere for the same meanings).
inline constexpr QRgb rojoError = 0xFFFF5252; // red A200
inline constexpr QRgb verdeExito = 0xFF1ABC9C;
inline constexpr QRgb naranjaAtencion = 0xFFFF9800;
inline constexpr QRgb azulInfo = marca;

// Text greys of the Material palette.
inline constexpr QRgb textoPrincipal = 0xDE000000;     // black 87 %
inline constexpr QRgb textoSecundario = 0x8A000000;    // black 54 %
inline constexpr QRgb textoDeshabilitado = 0x61000000; // black 38 %
inline constexpr QRgb divisor = 0x1F000000;            // black 12 %
inline constexpr QRgb scrim = 0x8A000000;              // the dim behind dialogs and sheets

// The Material grey ramp the screens draw their text, lines and fills with.
inline constexpr QRgb gris50 = 0xFFFAFAFA;
inline constexpr QRgb gris100 = 0xFFF5F5F5;
inline constexpr QRgb gris200 = 0xFFEEEEEE;
inline constexpr QRgb gris300 = 0xFFE0E0E0;
inline constexpr QRgb gris400 = 0xFFBDBDBD;
inline constexpr QRgb gris500 = 0xFF9E9E9E;
inline constexpr QRgb gris600 = 0xFF757575;
inline constexpr QRgb gris700 = 0xFF616161;
inline constexpr QRgb gris800 = 0xFF424242;
inline constexpr QRgb gris900 = 0xFF212121;

// The cooler grey ramp of the sheets and forms (text, icons, button fills).
inline constexpr QRgb pizarra100 = 0xFFF3F4F6;
inline constexpr QRgb pizarra400 = 0xFF9CA3AF;
inline constexpr QRgb pizarra500 = 0xFF6B7280;
inline constexpr QRgb pizarra700 = 0xFF374151;
inline constexpr QRgb pizarra800 = 0xFF1F2937;

// Accent colours of chips, cards and notices.
inline constexpr QRgb azulGris600 = 0xFF546E7A;
inline constexpr QRgb indigo500 = 0xFF3F51B5;
inline constexpr QRgb indigoVivo = 0xFF4F46E5;   // splash gradient
inline constexpr QRgb indigoPalido = 0xFFE0E7FF; // splash threads
inline constexpr QRgb turquesa700 = 0xFF00796B;
inline constexpr QRgb turquesa50 = 0xFFE0F2F1;
inline constexpr QRgb purpura600 = 0xFF8E24AA;
inline constexpr QRgb naranja600 = 0xFFFB8C00;
inline constexpr QRgb naranja700 = 0xFFF57C00;
inline constexpr QRgb rojo600 = 0xFFE53935;
inline constexpr QRgb azul50 = 0xFFE3F2FD;
inline constexpr QRgb azul100 = 0xFFBBDEFB;
inline constexpr QRgb azul700 = 0xFF1976D2;
inline constexpr QRgb azul900 = 0xFF0D47A1;
inline constexpr QRgb azul600 = 0xFF1E88E5;
inline constexpr QRgb verde600 = 0xFF43A047;
inline constexpr QRgb verde50 = 0xFFE8F5E9;
inline constexpr QRgb turquesa600 = 0xFF00897B;
inline constexpr QRgb azulGris500 = 0xFF607D8B;

// Fixed tints the screens name.
inline constexpr QRgb rellenoCaja = 0xFFF5F6F8;      // the text field's box
inline constexpr QRgb bordeCaja = 0xFFE2E4EA;        // and its outline
inline constexpr QRgb rellenoEncima = 0xFFF5F5FA;    // a hovered finder row
inline constexpr QRgb rellenoSuave = 0xFFFAFAFB;     // the new-production form's inputs
inline constexpr QRgb rellenoCalculado = 0xFFF1F2F5; // a computed, read-only input
inline constexpr QRgb divisorSuave = 0xFFF1F1F1;     // between the movement rows
inline constexpr QRgb fondoInterruptor = 0xFFF0F2F5; // the catalogues' tab switch
inline constexpr QRgb fondoCuenta = 0xFFF9F9FB;      // the account views' cards
inline constexpr QRgb fondoColumna = 0xFFF5F5F7;     // list column, settings side bar
inline constexpr QRgb rellenoCampo = 0xFFF6F6F8;     // filled input boxes
inline constexpr QRgb rellenoBusqueda = 0xFFEBEBEF;  // the list's search box
inline constexpr QRgb fondoPie = 0xFFF9FAFB;         // sheet footers and table headers
inline constexpr QRgb regla = 0xFFE5E7EB;            // hairlines of sheets and the side menu
inline constexpr QRgb asa = 0xFFD1D5DB;              // drag handle of bottom sheets
inline constexpr QRgb rojoQuitar = 0xFFE57373;       // remove icons
inline constexpr QRgb rojoTexto = 0xFFD32F2F;        // counters and values at their limit
inline constexpr QRgb rojoAviso = 0xFFF44336;        // sign-out
inline constexpr QRgb fondoDescartar = 0xFFFFEBEE;   // the strip behind a row being swiped away
inline constexpr QRgb textoDescartar = 0xFFC62828;
inline constexpr QRgb verdeHecho = 0xFF388E3C;      // a finished stage
inline constexpr QRgb naranjaClaro = 0xFFFFB74D;    // the line of a late stage
inline constexpr QRgb fondoReloj = 0xFFFFF3E0;      // orange 50
inline constexpr QRgb textoFinSemana = 0xFF5A5A5A;  // weekend numbers of the month grid
inline constexpr QRgb marcadorAgenda = 0xFF009688;  // teal day markers of the month grid
inline constexpr QRgb fondoAgenda = 0xFFF6F6F8;     // the agenda's side bar
inline constexpr QRgb verdeTarea = 0xFF4CAF50;      // a done task or stage check
inline constexpr QRgb azulBaja = 0xFF2196F3;        // the low-priority flag
inline constexpr QRgb fondoCompositor = 0xFFF9F9FB; // the notes sheet's composer bar
inline constexpr QRgb seleccionTexto = 0xFFC3C0FF;  // selected text in edits

// Title of wide tool bars (AppTheme::appBarTitle).
inline constexpr QRgb tituloBarra = 0xFF2C1A35;

// Material 3 light roles generated from the seed colour.
namespace m3 {
inline constexpr QRgb primary = 0xFF5A5891;
inline constexpr QRgb onPrimary = 0xFFFFFFFF;
inline constexpr QRgb primaryContainer = 0xFFE2DFFF;
inline constexpr QRgb onPrimaryContainer = 0xFF424078;
inline constexpr QRgb secondary = 0xFF5E5C71;
inline constexpr QRgb onSecondary = 0xFFFFFFFF;
inline constexpr QRgb secondaryContainer = 0xFFE3E0F9;
inline constexpr QRgb onSecondaryContainer = 0xFF464559;
inline constexpr QRgb tertiary = 0xFF7A5368;
inline constexpr QRgb onTertiary = 0xFFFFFFFF;
inline constexpr QRgb tertiaryContainer = 0xFFFFD8EA;
inline constexpr QRgb onTertiaryContainer = 0xFF603C50;
inline constexpr QRgb error = 0xFFBA1A1A;
inline constexpr QRgb onError = 0xFFFFFFFF;
inline constexpr QRgb errorContainer = 0xFFFFDAD6;
inline constexpr QRgb onErrorContainer = 0xFF93000A;
inline constexpr QRgb surface = 0xFFFCF8FF;
inline constexpr QRgb onSurface = 0xFF1B1B21;
inline constexpr QRgb surfaceVariant = 0xFFE4E1EC;
inline constexpr QRgb onSurfaceVariant = 0xFF47464F;
inline constexpr QRgb surfaceContainerLowest = 0xFFFFFFFF;
inline constexpr QRgb surfaceContainerLow = 0xFFF6F2FA;
inline constexpr QRgb surfaceContainer = 0xFFF0ECF4;
inline constexpr QRgb surfaceContainerHigh = 0xFFEAE7EF;
inline constexpr QRgb surfaceContainerHighest = 0xFFE5E1E9;
inline constexpr QRgb surfaceDim = 0xFFDCD9E0;
inline constexpr QRgb surfaceBright = 0xFFFCF8FF;
inline constexpr QRgb inverseSurface = 0xFF313036;
inline constexpr QRgb inverseOnSurface = 0xFFF3EFF7;
inline constexpr QRgb inversePrimary = 0xFFC3C0FF;
inline constexpr QRgb outline = 0xFF787680;
inline constexpr QRgb outlineVariant = 0xFFC8C5D0;
inline constexpr QRgb shadow = 0xFF000000;
inline constexpr QRgb scrim = 0xFF000000;
inline constexpr QRgb surfaceTint = 0xFF5A5891;
inline constexpr QRgb primaryFixed = 0xFFE2DFFF;
inline constexpr QRgb primaryFixedDim = 0xFFC3C0FF;
inline constexpr QRgb onPrimaryFixed = 0xFF16134A;
inline constexpr QRgb onPrimaryFixedVariant = 0xFF424078;
inline constexpr QRgb secondaryFixed = 0xFFE3E0F9;
inline constexpr QRgb secondaryFixedDim = 0xFFC7C4DD;
inline constexpr QRgb onSecondaryFixed = 0xFF1A1A2C;
inline constexpr QRgb onSecondaryFixedVariant = 0xFF464559;
inline constexpr QRgb tertiaryFixed = 0xFFFFD8EA;
inline constexpr QRgb tertiaryFixedDim = 0xFFEAB9D1;
inline constexpr QRgb onTertiaryFixed = 0xFF2F1123;
inline constexpr QRgb onTertiaryFixedVariant = 0xFF603C50;
} // namespace m3

inline QColor color(QRgb argb) { return QColor::fromRgba(argb); }
// The colour at an opacity between 0 and 1.
QColor color(QRgb argb, double opacidad);

// Roboto at a pixel size and weight, optionally in italics: the one font helper of the kit.
QFont fuente(int pixeles, QFont::Weight peso = QFont::Normal, bool cursiva = false);

// "#AARRGGBB" is not what style sheets read: this gives "rgba(r, g, b, a)".
QString css(QRgb argb);

// The date dialog's calendar sheet: the one place left where toolkit widgets take a style sheet.
QString hojaCalendario();

// Installs font, palette and style on the application (once, at start).
void aplicar(QApplication& app);

} // namespace ui::tema
