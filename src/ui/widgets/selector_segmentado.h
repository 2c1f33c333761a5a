#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;

// Two or three segments side by side, exactly one chosen ("Expense" /
// "Income", "Personal" / "Business"). Each segment carries a value; the
// arrow keys move between them as Tab does.
class SelectorSegmentado : public QWidget {
    Q_OBJECT
public:
    explicit SelectorSegmentado(QWidget *padre = nullptr);

    QPushButton *agregarOpcion(const QString &valor, const QString &texto, const QString &icono = QString(),
                               const char *nombreObjeto = nullptr);
    QString valor() const;
    // Chooses without emitting valorCambiado.
    void establecerValor(const QString &valor);
    QPushButton *segmento(const QString &valor) const;

signals:
    // Only when the user picks another segment.
    void valorCambiado(const QString &valor);

protected:
    void changeEvent(QEvent *e) override;

private:
    void pintar();

    QHBoxLayout *_fila;
    QButtonGroup *_grupo;
    QStringList _valores;
    QStringList _iconos;
};
