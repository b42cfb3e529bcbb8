/*
 * Shows the guide sections cut from the README bundled as a resource, in a text browser that opens
 * links outside the program. When the README cannot be opened or holds neither section, a short
 * notice shows instead.
 */
#include "GuideWindow.h"

#include "common/WindowPlacement.h"

#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <map>

namespace
{

const QStringList kGuideHeadings = {QStringLiteral("## Your first slide show with music"),
                                    QStringLiteral("## A short guide")};

} // namespace

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(tr("Vistamare - A Short Guide"));
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("GuideText"));
    text_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    // A helper window read beside the program: Esc puts it away, as it does the picture window.
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    QFile readme(QStringLiteral(":/guide/README.md"));
    const QString guide = readme.open(QIODevice::ReadOnly)
                              ? guideText(QString::fromUtf8(readme.readAll()))
                              : QString();
    text_->setMarkdown(guide.isEmpty() ? tr("The guide is missing from this build.") : guide);
    resize(720, 640);
    WindowPlacement::centreOver(this, parent);
}

QString GuideWindow::guideText(const QString& readme)
{
    // Keyed by where each section starts, so the guide reads in the README's own order.
    std::map<qsizetype, QString> sections;
    // The leading newline lets a heading on the README's first line match the same newline-framed
    // search as every other heading.
    const QString text = QLatin1Char('\n') + readme;
    for (const QString& heading : kGuideHeadings) {
        // The newline after the heading stops a longer heading that merely starts with the same
        // words from matching.
        const qsizetype start = text.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'));
        if (start < 0)
            continue;
        // Searching for a newline, two hashes and a space stops only at the next level-two
        // heading, since a deeper heading has a third hash there.
        const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
        // start + 1 skips the section's leading newline. With no later heading, the section runs
        // to the end of the text.
        sections[start] = text.mid(start + 1, end < 0 ? -1 : end - start - 1).trimmed();
    }
    QStringList parts;
    for (const auto& [start, section] : sections)
        parts << section;
    return parts.join(QStringLiteral("\n\n"));
}
