// The floor of the start-up benchmark: a bare Qt Widgets window of the client's size with one
// label, started the way the client starts (application object, name, one window shown).
// Built a second time with TRAMELO_PILA, it also does once what the fixed stack does for the
// client, whatever its screens: the Spanish toolkit texts, labels in the three Roboto weights and
// one icon of the icon font by its ligature, the network reachability backend, one request to the
// back end (TRAMELO_PILA_URL) and one write to the protected store, both awaited through QCoro.
// What the client holds beyond that second floor is its screens' own.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#ifdef TRAMELO_PILA
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QTranslator>
#include <qt6keychain/keychain.h>

namespace {

QFont roboto(int pixeles, QFont::Weight peso)
{
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixeles);
    f.setWeight(peso);
    return f;
}

QCoro::Task<void> pedirYGuardar(QNetworkAccessManager* red)
{
    QNetworkReply* respuesta = red->get(QNetworkRequest(QUrl(qEnvironmentVariable("TRAMELO_PILA_URL"))));
    co_await respuesta;
    respuesta->deleteLater();
    auto* job = new QKeychain::WritePasswordJob(QStringLiteral("tramelo-bench"));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QStringLiteral("token"));
    job->setTextData(QStringLiteral("x"));
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tramelo"));
#ifdef TRAMELO_PILA
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QTranslator traductor;
    if (traductor.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traductor);
    QApplication::setFont(roboto(14, QFont::Normal));
#endif
    QWidget ventana;
    auto* v = new QVBoxLayout(&ventana);
    v->addWidget(new QLabel(QStringLiteral("Tramelo")), 0, Qt::AlignCenter);
#ifdef TRAMELO_PILA
    for (const QFont::Weight peso : {QFont::Medium, QFont::Bold}) {
        auto* l = new QLabel(QStringLiteral("Tramelo"));
        l->setFont(roboto(14, peso));
        v->addWidget(l, 0, Qt::AlignCenter);
    }
    // As in the client, the icon file is added once the system's fonts are known, so that it, and
    // not the installed compressed copy of the same family, serves the icons.
    QFontDatabase::families();
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    const QStringList familias = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
    QFont iconos(familias.value(0, QStringLiteral("Material Icons")));
    iconos.setPixelSize(24);
    iconos.setStyleStrategy(QFont::NoFontMerging);
    auto* icono = new QLabel(QStringLiteral("event"));
    icono->setFont(iconos);
    v->addWidget(icono, 0, Qt::AlignCenter);
#endif
    ventana.resize(1280, 800);
    ventana.setWindowTitle(QStringLiteral("Tramelo"));
    ventana.show();
#ifdef TRAMELO_PILA
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkAccessManager red;
    pedirYGuardar(&red);
#endif
    return app.exec();
}
