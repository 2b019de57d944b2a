/*
 * Builds a client registration form in the form frame, driven by a Variante that holds texts, the
 * frame's width values and the two service calls. The default constructor fills the variant for
 * clients; the second one builds from any variant. Document types load at start, and until they
 * arrive the type dropdown shows loading and saving is refused. Editing a field clears its own
 * error. _guardarCliente validates, builds a JSON body and passes the registration to the shared
 * save helper, whose busy callback sets _isSaving.
 */
#include "widgets/sheets/nuevo_cliente_sheet.h"

#include "net/consola.h"
#include "services/auth_service.h"
#include "services/clientes_service.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/textos/etiquetas.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Delegates to the variant constructor. The two lambdas defer the service calls until the form
// runs them, and 750 goes to the frame as its second value.
NuevoClienteSheet::NuevoClienteSheet(QWidget* parent)
    : NuevoClienteSheet(Variante{kUmbral, 750, QStringLiteral("Cliente"), QStringLiteral("Registrar cliente"),
                                 QStringLiteral("Ingrese los datos del nuevo cliente"),
                                 QStringLiteral("Nombre completo del cliente"), QStringLiteral("Registrar Cliente"),
                                 QStringLiteral("Guardar Cliente"), QStringLiteral("Cliente registrado correctamente"),
                                 QStringLiteral("Error cargando tipos: "),
                                 [] { return ClientesService::instance().getTiposDocumento(); },
                                 [](Json d) { return ClientesService::instance().registrarCliente(std::move(d)); }},
                        parent)
{}

NuevoClienteSheet::NuevoClienteSheet(Variante v, QWidget* parent)
    : ui::form::MarcoFormulario(v.umbral, v.altoMaximo, parent), v_(std::move(v))
{
    setObjectName(QStringLiteral("nuevo") + v_.nombre + QStringLiteral("Sheet"));
    setAccessibleName(v_.titulo);
    _construir();
    _redibujar();
    _cargarTiposDocumento();
}

void NuevoClienteSheet::_construir()
{
    ponerCabecera(v_.titulo, v_.subtitulo, false, v_.nombre);
    auto* contenido = new QWidget;
    auto* campos = new QVBoxLayout(contenido);
    campos->setContentsMargins(0, 0, 0, 4);
    campos->setSpacing(16);

    auto* tipoCol = new QWidget;
    auto* lt = new QVBoxLayout(tipoCol);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->setSpacing(0);
    lt->addWidget(ui::form::etiquetaCampo(QStringLiteral("Tipo Doc. *")));
    tipoDoc_ = new ui::form::Desplegable(QStringLiteral("TipoDoc"));
    tipoDoc_->campo()->setNombre(QStringLiteral("Tipo Doc. *"));
    // Picking a type stores its id and clears its error at once.
    connect(tipoDoc_, &ui::form::Desplegable::elegido, this, [this](const QString& id) {
        _tipodocId = id;
        _errorTipoDoc.reset();
        _redibujar();
    });
    lt->addWidget(tipoDoc_);
    lt->addStretch();
    numDoc_ = ui::form::campo(QStringLiteral("Nro. Documento *"), QStringLiteral("Ej. 45781236"),
                              QStringLiteral("badge"), 20, QStringLiteral("NumDoc"));
    // Besides the keyboard hint, soloDigitos is applied to the line edit itself.
    numDoc_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    ui::form::soloDigitos(numDoc_->lineEdit());
    // The error clears on the first change after it was shown. The redraw runs only when there was
    // an error to clear.
    connect(numDoc_->lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (_errorNumDoc) {
            _errorNumDoc.reset();
            _redibujar();
        }
    });
    filaDoc_ = new QBoxLayout(QBoxLayout::LeftToRight);
    filaDoc_->setSpacing(16);
    // Stretch 3 to 4 gives the type column three sevenths of the row and the number four sevenths.
    filaDoc_->addWidget(tipoCol, 3, Qt::AlignTop);
    filaDoc_->addWidget(numDoc_, 4, Qt::AlignTop);
    campos->addLayout(filaDoc_);

    nombre_ = ui::form::campo(QStringLiteral("Nombre o Razón social *"), v_.pistaNombre,
                              QStringLiteral("person_outline"), 200, QStringLiteral("Nombre"));
    connect(nombre_->lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (_errorNombre) {
            _errorNombre.reset();
            _redibujar();
        }
    });
    campos->addWidget(nombre_);

    telefono_ = ui::form::campo(QStringLiteral("Teléfono"), QStringLiteral("Opcional"), QStringLiteral("phone"), 15,
                                QStringLiteral("Telefono"));
    telefono_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    ui::form::soloDigitos(telefono_->lineEdit());
    correo_ = ui::form::campo(QStringLiteral("Correo"), QStringLiteral("Opcional"), QStringLiteral("alternate_email"),
                              100, QStringLiteral("Correo"));
    correo_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    filaContacto_ = new QBoxLayout(QBoxLayout::LeftToRight);
    filaContacto_->setSpacing(16);
    filaContacto_->addWidget(telefono_, 1, Qt::AlignTop);
    filaContacto_->addWidget(correo_, 1, Qt::AlignTop);
    campos->addLayout(filaContacto_);

    direccion_ = ui::form::campo(QStringLiteral("Dirección"), QStringLiteral("Dirección completa (opcional)"),
                                 QStringLiteral("location_on"), 250, QStringLiteral("Direccion"));
    campos->addWidget(direccion_);
    campos->addStretch(1);
    ponerCuerpo(contenido);
    ponerAcciones(v_.guardarAncho, v_.guardarEstrecho, v_.nombre);
    connect(partes().guardar, &QPushButton::clicked, this, [this] { _guardarCliente(); });
    // Connected before the first _aplicarDisposicion call, so both rows also follow every later
    // width change.
    connect(this, &ui::form::MarcoFormulario::anchoCambiado, this, [this] { _aplicarDisposicion(); });
    _aplicarDisposicion();
}

void NuevoClienteSheet::_aplicarDisposicion()
{
    const auto dir = esAncho() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Both rows switch together: side by side when wide, stacked when narrow.
    filaDoc_->setDirection(dir);
    filaContacto_->setDirection(dir);
}

void NuevoClienteSheet::_redibujar()
{
    tipoDoc_->setCargando(_isLoadingTipos);
    tipoDoc_->setError(_errorTipoDoc.value_or(QString()));
    numDoc_->setError(_errorNumDoc.value_or(QString()));
    nombre_->setError(_errorNombre.value_or(QString()));
    correo_->setError(_errorCorreo.value_or(QString()));
    ui::BotonPrimario* g = partes().guardar;
    // While saving, only the busy look is set and the enabled state is left as it was. Otherwise
    // the button is enabled once types have loaded.
    if (_isSaving) {
        g->setCargando(true);
    } else {
        g->setCargando(false);
        g->setEnabled(!_isLoadingTipos);
    }
}

QCoro::Task<void> NuevoClienteSheet::_cargarTiposDocumento()
{
    QPointer self(this);
    try {
        auto t = v_.tipos();
        QList<TipoDocumento> tipos = (co_await std::move(t)).datos;
        if (!self)
            co_return;
        _tiposDocumento = std::move(tipos);
        _isLoadingTipos = false;
        // The first type is preselected only when none was picked while loading. For example,
        // types [A, B] with no choice select A's id.
        if (!_tiposDocumento.isEmpty() && !_tipodocId)
            _tipodocId = _tiposDocumento.first().id;
        QList<std::pair<QString, QString>> opciones;
        for (const TipoDocumento& d : _tiposDocumento)
            opciones.append({d.id, d.descripcion});
        tipoDoc_->setOpciones(opciones);
        // The current id is set after the options, so it can be matched among them.
        tipoDoc_->setActual(_tipodocId);
        _redibujar();
    } catch (const std::exception& e) {
        // After a failure, loading also ends. With no options the type stays unset, and saving
        // then shows "Seleccione tipo".
        if (self) {
            _isLoadingTipos = false;
            _redibujar();
        }
        net::consola(v_.consolaTipos + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NuevoClienteSheet::_guardarCliente()
{
    // Saving is refused while types still load or while a save is already running.
    if (_isSaving || _isLoadingTipos)
        co_return;
    const QString numDoc = numDoc_->texto().trimmed();
    const QString nombre = nombre_->texto().trimmed();
    const QString correo = correo_->texto();
    // The required texts are checked as they are sent (trimmed); the e-mail as typed.
    _errorNumDoc = numDoc.isEmpty() ? std::optional(QStringLiteral("Ingrese el nro. documento")) : std::nullopt;
    _errorNombre = nombre.isEmpty() ? std::optional(QStringLiteral("Ingrese el nombre")) : std::nullopt;
    _errorTipoDoc = _tipodocId ? std::nullopt : std::optional(QStringLiteral("Seleccione tipo"));
    // An empty e-mail is allowed. A non-empty one must pass correoValido as typed, although the
    // body sends it trimmed.
    _errorCorreo = correo.isEmpty() || ui::form::correoValido(correo)
                       ? std::nullopt
                       : std::optional(QStringLiteral("Formato de correo inválido"));
    // The redraw comes before the early return so that the messages show.
    _redibujar();
    if (_errorNumDoc || _errorNombre || _errorTipoDoc || _errorCorreo)
        co_return;
    // The registering user is the current user's name, or "admin" when no user is current.
    const auto& actual = AuthService::instance().usuarioActual();
    Json cuerpo = Json::object();
    cuerpo["tipodoc_id"] = net::aStd(*_tipodocId);
    cuerpo["num_doc"] = net::aStd(numDoc);
    cuerpo["descripcion"] = net::aStd(nombre);
    // Optional texts are sent trimmed, as empty strings when left blank.
    cuerpo["telefono"] = net::aStd(telefono_->texto().trimmed());
    cuerpo["correo"] = net::aStd(correo.trimmed());
    cuerpo["direccion"] = net::aStd(direccion_->texto().trimmed());
    cuerpo["usuario_registra"] = net::aStd(actual ? actual->usuario : QStringLiteral("admin"));
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            _isSaving = ocupado;
            _redibujar();
        },
        {.exito = v_.exito,
         .error = QStringLiteral("Error al guardar"),
         .consola = QStringLiteral("Error registrando: ")},
        [registrar = v_.registrar, cuerpo] { return registrar(cuerpo); });
    co_await std::move(guardado);
}
