/*
 * Builds widgets and texts that the transaction screens share; none of the functions keep state
 * between calls. The attach sheet and the batched list hand their callbacks to Qt connections and
 * zero-delay timers, so those callbacks run after the function has returned. The `QPointer` and
 * context-object guards there drop a callback once its owner widget is gone. A day header shows
 * the locale's date and the day's net, and the net is coloured by its sign.
 */
#include "features/transacciones/piezas_transacciones.h"

#include "ui/navegacion/hoja_inferior.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace piezas {

namespace {
// Uses the same "piezas" context that `QT_TRANSLATE_NOOP` marks below, so the marked strings are
// found at run time.
QString t(const char *texto) { return QCoreApplication::translate("piezas", texto); }
} // namespace

QWidget *encabezadoDia(const QString &fechaTexto, double neto)
{
    const Paleta &tema = AppTheme::actual();
    const QDate fecha = fechas::desdeTexto(fechaTexto);
    const QLocale locale;
    QString texto;
    // Spanish gets one pattern with the weekday first and no comma. Other languages join the
    // locale's standalone weekday name and the "MMMd" pattern with a comma.
    if (locale.language() == QLocale::Spanish)
        texto = fechas::formatear(fecha, QStringLiteral("EEEE d MMM"));
    else
        texto = QStringLiteral("%1, %2").arg(locale.standaloneDayName(fecha.dayOfWeek(), QLocale::LongFormat),
                                            fechas::formatear(fecha, QStringLiteral("MMMd")));
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("encabezadoDia"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(12, 14, 12, 2);
    auto *izq = new QLabel(fechas::capitalizarPrimera(texto));
    izq->setObjectName(QStringLiteral("fechaDia"));
    izq->setFont(AppTheme::fuente(EstiloTexto::labelLarge));
    izq->setProperty("rol", QStringLiteral("secundario"));
    l->addWidget(izq, 1);
    // Only a positive net gets an explicit "+". Zero and negative nets show only what
    // `formatearMoneda` gives.
    auto *der = new QLabel((neto > 0 ? QStringLiteral("+") : QString()) + formatearMoneda(neto));
    der->setObjectName(QStringLiteral("netoDia"));
    der->setFont(AppTheme::fuente(EstiloTexto::labelLarge));
    // Positive is primary, negative is error, and exactly zero is the muted `onSurfaceVariant`.
    const QColor color = neto > 0 ? tema.primary : (neto < 0 ? tema.error : tema.onSurfaceVariant);
    der->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    l->addWidget(der);
    return w;
}

QString formatearTamano(qint64 bytes)
{
    // Worked values: 1023 gives "1023 B", 1536 gives 1536/1024 = "1.5 KB", and 2,500,000 gives
    // 2.38 shown as "2.4 MB" with one decimal.
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
    return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
}

void abrirHojaAdjuntar(QWidget *origen, std::function<void(FuenteImagen)> alElegirImagen, std::function<void()> alElegirPdf)
{
    const Paleta &tema = AppTheme::actual();
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("hojaAdjuntar"));
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(16, 0, 16, 8);
    l->setSpacing(4);
    // The sheet is only created at the end, after the buttons. The shared pointer lets every
    // button's lambda reach it, and the `QPointer` reads null once the sheet is destroyed.
    auto hoja = std::make_shared<QPointer<HojaInferior>>();
    QPointer<QWidget> dueno(origen);
    // Captures `l` and `tema` by reference. This is only valid because it is called within this
    // function.
    auto opcion = [&](const char *nombreObjeto, const QString &icono, const QString &texto, std::function<void()> accion) {
        auto *b = botones::texto(texto);
        b->setObjectName(QString::fromLatin1(nombreObjeto));
        b->setIcon(iconos::icono(icono, 24, tema.primary));
        b->setIconSize(QSize(24, 24));
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 14px 16px; color: %1; font-size: 15px; font-weight: 500; }")
                             .arg(tema.texto.name()));
        QObject::connect(b, &QPushButton::clicked, b, [hoja, dueno, accion] {
            if (*hoja)
                (*hoja)->cerrar();
            // The sheet is closing; the chooser opens once this click is over.
            QTimer::singleShot(0, dueno.data(), [dueno, accion] {
                // The timer uses the origin as its context, so Qt drops the call if the origin is
                // deleted first. The check repeats that guard and skips an empty action.
                if (dueno && accion)
                    accion();
            });
        });
        l->addWidget(b);
    };
    opcion("opcionCamara", QStringLiteral("photo_camera"), t(QT_TRANSLATE_NOOP("piezas", "Camera")),
           [alElegirImagen] { alElegirImagen(FuenteImagen::camara); });
    opcion("opcionGaleria", QStringLiteral("photo_library"), t(QT_TRANSLATE_NOOP("piezas", "Gallery")),
           [alElegirImagen] { alElegirImagen(FuenteImagen::galeria); });
    opcion("opcionPdf", QStringLiteral("picture_as_pdf"), t(QT_TRANSLATE_NOOP("piezas", "PDF / File")), std::move(alElegirPdf));
    *hoja = HojaInferior::abrir(origen, contenido);
}

QScrollArea *listaPorTandas(QWidget *dueno, const QString &nombre, std::function<void()> dibujarMas)
{
    auto *area = new QScrollArea;
    area->setObjectName(nombre);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    QScrollBar *barra = area->verticalScrollBar();
    // Each scroll that comes within 600 units of the bottom asks for another batch.
    QObject::connect(barra, &QScrollBar::valueChanged, dueno, [barra, dibujarMas](int valor) {
        if (valor >= barra->maximum() - 600)
            dibujarMas();
    });
    // `rangeChanged` fires only when the range changes. So a short list keeps asking for batches,
    // one event-loop turn apart, until it is 600 units scrollable or a batch adds nothing.
    QObject::connect(barra, &QScrollBar::rangeChanged, dueno, [dueno, dibujarMas](int, int maximo) {
        if (maximo < 600)
            QTimer::singleShot(0, dueno, dibujarMas);
    });
    return area;
}

} // namespace piezas
