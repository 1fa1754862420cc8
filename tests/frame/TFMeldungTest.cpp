/*
 * Tests the progress window TFMeldung: show sets the caption and text and an hourglass cursor,
 * which close removes again. startBar, row and finishBar drive a bar that moves in steps of a
 * tenth of the rows.
 */
#include "frame/ui/TFMeldung.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

using zelo::frame::TFMeldung;

TEST(TFMeldung, ShowsCaptionAndTextWithTheHourglass)
{
    TFMeldung meldung;
    meldung.show(QStringLiteral("Jahresrechnungen"), QStringLiteral("Jahresrechnungen werden erstellt..."));
    EXPECT_TRUE(meldung.isVisible());
    EXPECT_EQ(meldung.windowTitle(), QStringLiteral("Jahresrechnungen"));
    EXPECT_EQ(meldung.findChild<QLabel *>(QStringLiteral("LabelText"))->text(),
              QStringLiteral("Jahresrechnungen werden erstellt..."));
    EXPECT_FALSE(meldung.findChild<QProgressBar *>(QStringLiteral("ProgressBarM"))->isVisible());
    // Checked first, so that shape() is never called on a null cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    meldung.setText(QStringLiteral("Sollstellung"));
    EXPECT_EQ(meldung.labelText()->text(), QStringLiteral("Sollstellung"));

    meldung.close();
    EXPECT_FALSE(meldung.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TFMeldung, BarMovesInTenthsOfTheRows)
{
    struct Case
    {
        int rows;
        int step;
    };
    // The step is rows / 10 and at least 1. For 25 rows the step is 2, so after 7 rows the bar
    // shows 6. For 5 rows, 5 / 10 is 0, so the step is 1.
    for (const Case c : {Case{25, 2}, Case{100, 10}, Case{1005, 100}, Case{5, 1}}) {
        TFMeldung meldung;
        meldung.show(QStringLiteral("Lauf"), QStringLiteral("Zeilen"));
        QProgressBar *bar = meldung.progressBar();
        meldung.startBar(c.rows);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->maximum(), c.rows);
        EXPECT_EQ(bar->value(), 0);
        for (int i = 1; i <= c.rows; ++i) {
            meldung.row();
            ASSERT_EQ(bar->value(), i / c.step * c.step) << c.rows << " Zeilen, nach " << i;
        }
        // A row beyond the announced count does not push the bar past its maximum.
        meldung.row();
        EXPECT_LE(bar->value(), c.rows);
        meldung.finishBar();
        // finishBar fills the bar to the maximum and hides it.
        EXPECT_EQ(bar->value(), c.rows);
        EXPECT_FALSE(bar->isVisible());
        meldung.close();
    }
}
