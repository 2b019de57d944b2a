#include "widgets/dialogs/buscador_modelo_dialog.h"

#include "ui/acceso/filas_accesibles.h"
#include "ui/acceso/foco.h"
#include "ui/campos/campo_texto.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kAncho = 500;
constexpr int kAlto = 600;
constexpr int kRadio = 20;
constexpr int kRolCodigo = Qt::UserRole + 1;
constexpr QRgb kBorde = ui::tema::gris300;
constexpr QRgb kTextoOscuro = ui::tema::pizarra800;
constexpr QRgb kGris = ui::tema::pizarra500;
constexpr QRgb kRellenoEncima = ui::tema::rellenoEncima;

// The search field's look: an outlined white box (radius 12), the brand colour with focus.
ui::AspectoCampo aspectoBusqueda()
{
    ui::AspectoCampo a = ui::AspectoCampo::dentro();
    a.alto = 48;
    a.relleno = QMargins(14, 0, 14, 0);
    a.separacion = 10;
    a.fondo = ui::tema::blanco;
    a.borde = kBorde;
    a.grosorFoco = 1.5;
    a.colorPista = kGris;
    a.colorIcono = kGris;
    a.iconoSigueFoco = false;
    return a;
}

// A model row: the name in bold with the code beneath, a thin rule under it.
class DelegadoModelo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kAncho, 60}; }

    void paint(QPainter* p, const QStyleOptionViewItem& op, const QModelIndex& i) const override
    {
        p->save();
        const QRect r = op.rect;
        if (op.state & (QStyle::State_MouseOver | QStyle::State_Selected))
            p->fillRect(r, ui::tema::color(kRellenoEncima));
        p->setPen(QPen(ui::tema::color(ui::tema::gris200), 1));
        p->drawLine(r.left() + 8, r.bottom(), r.right() - 8, r.bottom());
        // The row the keyboard is on.
        if ((op.state & QStyle::State_HasFocus) && ui::kit::conMarca(op.widget))
            ui::kit::pintarFoco(*p, QRectF(r).adjusted(1, 1, -1, -1), 9);
        const QRect texto = r.adjusted(16, 10, -16, -10);
        p->setFont(ui::tema::fuente(15, QFont::Bold));
        p->setPen(ui::tema::color(kTextoOscuro));
        const QString nombre = i.data(Qt::DisplayRole).toString();
        p->drawText(QRect(texto.left(), texto.top(), texto.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(nombre, Qt::ElideRight, texto.width()));
        p->setFont(ui::tema::fuente(13));
        p->setPen(ui::tema::color(kGris));
        p->drawText(QRect(texto.left(), texto.top() + 22, texto.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                    i.data(kRolCodigo).toString());
        p->restore();
    }
};

} // namespace

BuscadorModeloDialog::BuscadorModeloDialog(QList<Modelo> modelos, QWidget* parent)
    : QWidget(parent), modelos_(std::move(modelos)), lista_(new QListWidget)
{
    setObjectName(QStringLiteral("buscadorModelo"));
    setAccessibleName(QStringLiteral("Buscar modelo"));

    auto* campo = new ui::CampoTexto(QString(), QStringLiteral("search"), aspectoBusqueda());
    campo->setPista(QStringLiteral("Escribe para buscar modelo..."));
    busqueda_ = campo->lineEdit();
    busqueda_->setObjectName(QStringLiteral("busquedaModelo"));
    connect(busqueda_, &QLineEdit::textChanged, this, &BuscadorModeloDialog::_filtrar);

    lista_->setObjectName(QStringLiteral("listaModelos"));
    lista_->setAccessibleName(QStringLiteral("Modelos"));
    lista_->setFrameShape(QFrame::NoFrame);
    lista_->setItemDelegate(new DelegadoModelo(lista_));
    lista_->setMouseTracking(true);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista_->setUniformItemSizes(true);
    QPalette pl = lista_->palette();
    pl.setColor(QPalette::Base, Qt::white);
    lista_->setPalette(pl);
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { _elegir(lista_->row(item)); });
    connect(lista_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { _elegir(lista_->row(item)); });
    // A model's press from assistive technology chooses it, as a click does.
    new ui::FilasAccesibles(lista_, [this](const QModelIndex& i) { _elegir(i.row()); });

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 12);
    v->setSpacing(10);
    v->addWidget(campo);
    v->addWidget(lista_, 1);

    _filtrar(QString());
}

QCoro::Task<std::optional<Modelo>> BuscadorModeloDialog::abrir(QWidget* contexto, QList<Modelo> modelos)
{
    ui::Navigator* nav = ui::Navigator::of(contexto);
    if (!nav)
        co_return std::nullopt;
    ui::OpcionesRuta op;
    op.anchoDialogo = kAncho;
    op.fondoTransparente = true;
    // contexto is not touched after this point: it may be gone when the finder closes.
    const ui::ResultadoRuta r = co_await nav->showDialog(new BuscadorModeloDialog(std::move(modelos)), op);
    if (!r || !r->canConvert<Modelo>())
        co_return std::nullopt;
    co_return r->value<Modelo>();
}

QSize BuscadorModeloDialog::sizeHint() const { return {kAncho, kAlto}; }

void BuscadorModeloDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), kRadio, kRadio);
}

void BuscadorModeloDialog::showEvent(QShowEvent* e)
{
    // The search, the finder's first input, takes the focus from the navigator as it opens.
    QWidget::showEvent(e);
}

void BuscadorModeloDialog::_filtrar(const QString& texto)
{
    const QString buscado = texto.toLower();
    mostrados_.clear();
    for (const Modelo& m : std::as_const(modelos_))
        if (m.descripcion.toLower().contains(buscado) || m.codigo.toLower().contains(buscado))
            mostrados_.append(m);
    lista_->clear();
    for (const Modelo& m : std::as_const(mostrados_)) {
        auto* item = new QListWidgetItem(m.descripcion, lista_);
        item->setData(kRolCodigo, m.codigo);
        item->setData(Qt::AccessibleTextRole, QString(m.descripcion + QStringLiteral(", ") + m.codigo));
    }
}

void BuscadorModeloDialog::_elegir(int fila)
{
    if (fila < 0 || fila >= mostrados_.size())
        return;
    ui::Navigator::pop(this, QVariant::fromValue(mostrados_[fila]));
}
