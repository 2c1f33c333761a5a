#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

// A drop-down field: a small label over a list in the theme's field form,
// with a chevron. Nothing chosen shows the placeholder dimmed. A wheel
// turned over it scrolls the screen instead of changing the choice.
class CampoLista : public QWidget {
    Q_OBJECT
public:
    explicit CampoLista(const QString &etiqueta, QWidget *padre = nullptr);
    QComboBox *combo() const { return _combo; }
    QLabel *etiqueta() const { return _etiqueta; }
    // A message under the list; empty clears it.
    void establecerError(const QString &error);
    QString error() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void marcarVacio();

    QLabel *_etiqueta;
    QComboBox *_combo;
    QLabel *_flecha;
    QLabel *_error;
};
