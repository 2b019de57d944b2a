#include "ui/textos/lineas_texto.h"

#include <QFontMetrics>
#include <QHash>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

namespace {

// Shaping a text costs about half a microsecond a letter, and a long list of cards measures
// thousands of them. A font's Latin letters, learnt as they are met, and its words, shaped once,
// give the same widths for the price of a sum.
constexpr char16_t kLetras = 0x250;

struct Letra {
    bool vista = false;
    bool enFuente = false; // drawn by the font itself, not by a fallback
    bool sinCorte = false; // offers no line break before or after it (letters, digits, . , : ;)
    float avance = 0;
    float antesDeEspacio = 0;   // kerning of this letter followed by a space
    float despuesDeEspacio = 0; // kerning of a space followed by this letter
    float tinta = 0;            // how far its ink passes its advance on the right
};

struct Avances {
    explicit Avances(const QFont& f)
        : fuente(f), fm(f),
          // Spacing and capitals change a letter's width inside a text: such fonts are laid out.
          sirve(f.letterSpacing() == 0 && f.wordSpacing() == 0 && f.capitalization() == QFont::MixedCase)
    {
        espacio = fm.horizontalAdvance(QLatin1Char(' '));
        // Kerning moves a pair by a few hundredths of an em; a tenth per pair is room to spare.
        holgura = 0.1 * fm.height();
        unaLinea =
            QFontMetrics(f)
                .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("x"))
                .height();
    }

    // c's metrics, or null when c must be laid out by the toolkit.
    const Letra* letra(QChar c)
    {
        const char16_t u = c.unicode();
        if (!sirve || u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= kLetras)
            return nullptr;
        Letra& l = letras[u];
        if (!l.vista) {
            l.vista = true;
            l.enFuente = fm.inFont(c);
            l.avance = float(fm.horizontalAdvance(c));
            if (l.enFuente && u != u' ') {
                const QString sp(QLatin1Char(' '));
                l.sinCorte = c.isLetterOrNumber() || u == u'.' || u == u',' || u == u':' || u == u';';
                l.antesDeEspacio = float(fm.horizontalAdvance(QString(c) + sp) - l.avance - espacio);
                l.despuesDeEspacio = float(fm.horizontalAdvance(sp + c) - l.avance - espacio);
                l.tinta = float(qMax<qreal>(0, -fm.rightBearing(c)));
            }
        }
        return l.enFuente ? &l : nullptr;
    }

    qreal palabra(const QString& texto, qsizetype desde, qsizetype hasta)
    {
        if (hasta - desde == 1)
            return letras[texto.at(desde).unicode()].avance;
        // Numbers are mostly new words (quantities, order numbers), and a font's figures seldom
        // kern with each other: their advances add up.
        const QStringView p(texto.constData() + desde, hasta - desde);
        if (std::all_of(p.begin(), p.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }) &&
            cifrasSinKerning()) {
            qreal w = 0;
            for (const QChar c : p)
                w += letras[c.unicode()].avance;
            return w;
        }
        if (palabras.size() > 4096)
            palabras.clear();
        const QString w = p.toString();
        auto it = palabras.constFind(w);
        if (it == palabras.constEnd())
            it = palabras.insert(w, fm.horizontalAdvance(w));
        return *it;
    }

    // True when the font draws every figure itself and no two of them kern (tried pair by pair,
    // once).
    bool cifrasSinKerning()
    {
        if (!cifras) {
            cifras = true;
            for (char16_t a = u'0'; a <= u'9' && *cifras; ++a) {
                for (char16_t b = u'0'; b <= u'9' && *cifras; ++b) {
                    const Letra* la = letra(QChar(a));
                    const Letra* lb = letra(QChar(b));
                    if (!la || !lb || fm.horizontalAdvance(QString(QChar(a)) + QChar(b)) != la->avance + lb->avance)
                        cifras = false;
                }
            }
        }
        return *cifras;
    }

    QFont fuente;
    QFontMetricsF fm;
    bool sirve;
    std::array<Letra, kLetras> letras{};
    QHash<QString, qreal> palabras;
    qreal espacio = 0;
    qreal holgura = 0;
    int unaLinea = 0; // a wrapped line's height, when every letter is the font's own
    std::optional<bool> cifras;
};

Avances& avancesDe(const QFont& f)
{
    // Never destroyed: fonts must not outlive the application at exit. A few fonts serve a list.
    static auto* tablas = new std::vector<std::unique_ptr<Avances>>;
    static std::size_t siguiente = 0;
    for (const auto& t : *tablas)
        if (t->fuente == f)
            return *t;
    constexpr std::size_t kTablas = 8;
    if (tablas->size() < kTablas) {
        tablas->push_back(std::make_unique<Avances>(f));
        return *tablas->back();
    }
    auto& t = (*tablas)[siguiente++ % kTablas];
    t = std::make_unique<Avances>(f);
    return *t;
}

// True when texto certainly fits in ancho on one line, its last letter's ink included; false
// when it may not.
bool cabeSinDuda(const QString& texto, Avances& a, int ancho)
{
    qreal w = -a.holgura;
    const Letra* l = nullptr;
    for (const QChar c : texto) {
        l = a.letra(c);
        if (!l)
            return false;
        w += l->avance + a.holgura;
        if (w > ancho)
            return false;
    }
    return !l || w + l->tinta <= ancho;
}

using Inicios = QVarLengthArray<qsizetype, 4>;

// A text whose only break opportunities are single spaces between words, measured word by word.
struct Palabras {
    struct Palabra {
        qsizetype desde;
        qreal ancho; // its kerning with the space after it included
        qreal antes; // the space before it, with its kerning
        qreal tinta; // how far its last letter's ink passes the advance
    };
    QVarLengthArray<Palabra, 16> palabras;
    qreal total = 0; // the whole text's advance, which QFontMetrics rounds
};

// Nothing when the text has any other letter, or leading, trailing or doubled spaces.
std::optional<Palabras> palabrasDe(const QString& texto, Avances& a)
{
    const qsizetype n = texto.size();
    if (n == 0 || texto.front() == QLatin1Char(' ') || texto.back() == QLatin1Char(' '))
        return std::nullopt;
    Palabras out;
    qsizetype k = 0;
    while (k < n) {
        qsizetype e = k;
        while (e < n && texto.at(e) != QLatin1Char(' ')) {
            const Letra* l = a.letra(texto.at(e));
            if (!l || !l->sinCorte)
                return std::nullopt;
            ++e;
        }
        if (e == k)
            return std::nullopt; // two spaces in a row
        const Letra& primera = a.letras[texto.at(k).unicode()];
        const Letra& ultima = a.letras[texto.at(e - 1).unicode()];
        const qreal antes = k > 0 ? a.espacio + primera.despuesDeEspacio : 0;
        const qreal ancho = a.palabra(texto, k, e) + (e < n ? ultima.antesDeEspacio : 0);
        out.palabras.append({k, ancho, antes, ultima.tinta});
        out.total += antes + ancho;
        k = e + 1;
    }
    return out;
}

// Where each line starts in ancho (lineas of them at most), as the toolkit breaks such a text: a
// line takes the words that fit, its last word's ink included, and the space after it hangs.
// Nothing when a word is wider than the line.
std::optional<Inicios> iniciosDeLinea(const Palabras& p, int ancho, int lineas)
{
    Inicios inicios{0};
    qreal linea = -1; // the line's width through its last word; negative before its first
    for (const auto& w : p.palabras) {
        if (linea >= 0) {
            const qreal con = linea + w.antes + w.ancho;
            if (con + w.tinta <= ancho) {
                linea = con;
                continue;
            }
            if (inicios.size() == lineas)
                return inicios; // the last line takes the rest
            inicios.append(w.desde);
        }
        if (w.ancho + w.tinta > ancho)
            return std::nullopt;
        linea = w.ancho;
    }
    return inicios;
}

} // namespace

QStringList lineasRecortadas(const QString& texto, const QFont& f, int ancho, int lineas)
{
    QStringList out;
    if (ancho <= 0 || texto.isEmpty())
        return out;
    const QFontMetrics fm(f);
    Avances& a = avancesDe(f);
    // A plain text that fits is its one line, without laying it out (long lists measure many).
    if (lineas > 1 && cabeSinDuda(texto, a, ancho)) {
        out.append(texto.trimmed());
        return out;
    }
    const std::optional<Palabras> palabras = palabrasDe(texto, a);
    if (lineas > 1 && (palabras ? qRound(palabras->total) <= ancho
                                : !texto.contains(QLatin1Char('\n')) && !texto.contains(QChar::LineSeparator) &&
                                      fm.horizontalAdvance(texto) <= ancho)) {
        out.append(texto.trimmed());
        return out;
    }
    std::optional<Inicios> inicios;
    if (palabras)
        inicios = iniciosDeLinea(*palabras, ancho, lineas);
    if (!inicios) {
        QTextLayout layout(texto, f);
        QTextOption op;
        op.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(op);
        layout.beginLayout();
        inicios.emplace();
        while (inicios->size() < lineas) {
            QTextLine l = layout.createLine();
            if (!l.isValid())
                break;
            l.setLineWidth(ancho);
            inicios->append(l.textStart());
        }
        layout.endLayout();
    }
    for (qsizetype i = 0; i < inicios->size(); ++i) {
        const qsizetype desde = inicios->at(i);
        if (out.size() == lineas - 1) {
            // The last allowed line takes the rest of the text, elided.
            out.append(fm.elidedText(texto.mid(desde).simplified(), Qt::ElideRight, ancho));
            break;
        }
        const qsizetype hasta = i + 1 < inicios->size() ? inicios->at(i + 1) : texto.size();
        out.append(texto.mid(desde, hasta - desde).trimmed());
    }
    return out;
}

int altoEnvuelto(const QString& texto, const QFont& f, int ancho)
{
    if (!texto.isEmpty()) {
        Avances& a = avancesDe(f);
        if (cabeSinDuda(texto, a, ancho))
            return a.unaLinea;
        if (const auto palabras = palabrasDe(texto, a)) {
            const auto inicios = iniciosDeLinea(*palabras, ancho, 2);
            if (inicios && inicios->size() == 1)
                return a.unaLinea;
        }
    }
    return QFontMetrics(f).boundingRect(QRect(0, 0, ancho, 100000), Qt::AlignLeft | Qt::TextWordWrap, texto).height();
}

} // namespace ui
