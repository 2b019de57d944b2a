#pragma once
// Shared text styles. AppTheme::appBarTitle is the title of wide tool bars:
//   titulo->setFont(AppTheme::appBarTitle.fuente());         // 22 px bold
//   titulo->setFont(AppTheme::appBarTitle.fuente(24));       // enlarged
//   paleta.setColor(QPalette::WindowText, AppTheme::appBarTitle.color());
#include <QColor>
#include <QFont>
#include <QString>

struct EstiloTexto {
    QRgb argb;
    int tamano;
    QFont::Weight peso;

    QColor color() const { return QColor::fromRgba(argb); }
    QFont fuente() const { return fuente(tamano); }
    QFont fuente(int pixeles) const;
    // "color: ...; font-size: ...px; font-weight: ...;" for a widget's own style sheet.
    QString css() const;
};

struct AppTheme {
    static const EstiloTexto appBarTitle;
};
