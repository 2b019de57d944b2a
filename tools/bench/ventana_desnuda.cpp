// The floor of the start-up benchmark: a bare Qt Widgets window of the client's size with one
// label, started the way the client starts (application object, name, one window shown).
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tramelo"));
    QWidget ventana;
    auto* v = new QVBoxLayout(&ventana);
    v->addWidget(new QLabel(QStringLiteral("Tramelo")), 0, Qt::AlignCenter);
    ventana.resize(1280, 800);
    ventana.setWindowTitle(QStringLiteral("Tramelo"));
    ventana.show();
    return app.exec();
}
