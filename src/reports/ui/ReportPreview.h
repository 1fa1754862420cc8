#pragma once

#include "reports/Layout.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace zelo::frame {
class AppContext;
}

namespace zelo::reports {

// The preview of a laid-out report: one page at a time with page navigation,
// zoom (steps, page width, whole page), printing through the print dialog
// and "Als PDF speichern". Opened modally through showReport().
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(frame::AppContext &ctx, Layout layout, QWidget *parent = nullptr);

    const Layout &layout() const { return m_layout; }
    int currentPage() const { return m_page; } // index from 0
    qreal zoom() const { return m_zoom; }      // 1.0: the paper's real size on screen
    QPixmap pagePixmap() const;

public slots:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(m_layout.pageCount() - 1); }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    // "Drucken": the print dialog, then the chosen pages to the printer.
    void print();
    // "Als PDF speichern": a file chooser, then the whole report as PDF.
    void saveAsPdf();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Fit { None, Width, Page };
    void buildWidgets();
    QToolButton *addButton(const QString &name, const QString &text, const QString &tip, int icon);
    qreal screenDotsPerMm() const;
    void applyFit();
    void renderPage();
    void updateControls();

    frame::AppContext &m_ctx;
    Layout m_layout;
    int m_page = 0;
    qreal m_zoom = 1.0;
    Fit m_fit = Fit::Width;

    QToolButton *m_print = nullptr;
    QToolButton *m_pdf = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_fitWidth = nullptr;
    QToolButton *m_fitPage = nullptr;
    QSpinBox *m_pageSpin = nullptr;
    QLabel *m_pageCount = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageView = nullptr;
};

// Lays the report out and shows it in the preview, modally through the
// context's Dialogs, from where the user prints or saves it.
void showReport(frame::AppContext &ctx, const Report &report, QWidget *parent = nullptr);

// Prints without preview: the print dialog, then the chosen pages. False when
// the user cancelled or printing failed (the failure is shown as an error).
bool printReport(frame::AppContext &ctx, const Report &report, QWidget *parent = nullptr);
bool printWithDialog(frame::AppContext &ctx, const Layout &layout, QWidget *parent, int currentPage = 0);

} // namespace zelo::reports
