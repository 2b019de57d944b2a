#pragma once
// The comment of a production stage: a card with a multi-line field limited to 200 characters
// and a counter. "Guardar" closes it with the trimmed text (a blank text keeps it open);
// "Cancelar" or a tap outside closes it with nothing.
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;

class ComentarioEtapaDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLimite = 200;

    explicit ComentarioEtapaDialog(std::optional<QString> comentarioActual, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void _guardar();

    QPlainTextEdit* campo_;
    QLabel* contador_;
};
