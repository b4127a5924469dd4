/*
 * Shows help pages in a QTextBrowser under a small toolbar, with the window title following the
 * page. The constructor's order matters: the browser comes first, because CrearBarra connects to
 * it, then the layout, because CrearBarra adds the bar to it. MostrarTema is the way in for a
 * topic, and the contents button uses it too.
 */
#include "app/help/CVentanaAyuda.h"

#include <QFile>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/common/GeometriaVentana.h"
#include "app/help/RutaAyuda.h"

CVentanaAyuda::CVentanaAyuda(QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName("ventanaAyuda");
    setWindowTitle("Ayuda de Trazalia");
    paginas_ = new QTextBrowser(this);
    paginas_->setObjectName("paginasAyuda");
    // Links outside the help (a web address) go to the user's browser.
    paginas_->setOpenExternalLinks(true);
    // The pages link their style sheet for other viewers; the browser takes
    // it as the document's default, which it applies to every page.
    QFile estilo(CarpetaAyuda() + "/estilo.css");
    // Done before a page loads, since a default style sheet affects only HTML set afterwards. If
    // the file does not open, the pages show without it.
    if (estilo.open(QIODevice::ReadOnly))
        paginas_->document()->setDefaultStyleSheet(QString::fromUtf8(estilo.readAll()));
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    // The bar enters the layout before the browser, which puts it on top.
    CrearBarra();
    capas->addWidget(paginas_);
    connect(paginas_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(paginas_->documentTitle() + " - Ayuda de Trazalia"); });
    // Escape closes the help as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName("atajoCerrar");
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(720, 560);
    // After resize, so that a saved geometry replaces the default size.
    RecordarGeometria(*this);
}

void CVentanaAyuda::CrearBarra() {
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* atras = barra->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "&Atrás", paginas_,
                                   &QTextBrowser::backward);
    auto* adelante = barra->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "A&delante",
                                      paginas_, &QTextBrowser::forward);
    barra->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), "&Contenido", this,
                     [this] { MostrarTema("inicio.htm"); });
    // Both start disabled, as there is no history yet; the browser's signals switch them from then
    // on.
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(paginas_, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
    connect(paginas_, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);
    static_cast<QVBoxLayout*>(layout())->addWidget(barra);
}

void CVentanaAyuda::MostrarTema(const QString& tema) {
    paginas_->setSource(UrlTema(tema));
    show();
    raise();
    activateWindow();
}
