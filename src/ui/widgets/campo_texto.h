#pragma once

#include <QLineEdit>
#include <QWidget>

class QLabel;
class QPainter;

// A text field in the theme's outlined form: a label that floats onto the
// border once the field has focus or text, an optional prefix ("$ ") and
// leading icon, a hint, and an error text under the field.
class CampoTexto : public QWidget {
    Q_OBJECT
public:
    explicit CampoTexto(const QString &etiqueta, QWidget *padre = nullptr);

    QLineEdit *editor() const { return _editor; }
    QString texto() const { return _editor->text(); }
    void establecerTexto(const QString &texto) { _editor->setText(texto); }
    void establecerEtiqueta(const QString &etiqueta);
    QString etiqueta() const { return _etiqueta; }
    void establecerPrefijo(const QString &prefijo);
    void establecerPista(const QString &pista);
    void establecerIcono(const QString &ligadura);
    void establecerError(const QString &error);
    QString error() const { return _error; }
    bool flotando() const;

signals:
    void textoCambiado(const QString &texto);
    void confirmado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    friend class CapaCampo;
    void actualizarMargenes();
    void pintarCapa(QPainter &p);

    QWidget *_capa = nullptr;

    QLineEdit *_editor;
    QLabel *_textoError;
    QString _etiqueta;
    QString _prefijo;
    QString _icono;
    QString _pista;
    QString _error;
};
