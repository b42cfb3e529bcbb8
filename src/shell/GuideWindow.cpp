#include "GuideWindow.h"

#include "common/WindowPlacement.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

const QString kGuideHeading = QStringLiteral("## A short guide");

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

    QFile readme(QStringLiteral(":/guide/README.md"));
    const QString guide = readme.open(QIODevice::ReadOnly)
                              ? guideSection(QString::fromUtf8(readme.readAll()))
                              : QString();
    text_->setMarkdown(guide.isEmpty() ? tr("The guide is missing from this build.") : guide);
    resize(720, 640);
    WindowPlacement::centreOver(this, parent);
}

QString GuideWindow::guideSection(const QString& readme)
{
    const qsizetype start = readme.indexOf(QLatin1Char('\n') + kGuideHeading);
    if (start < 0)
        return {};
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
    return readme.mid(start + 1, end < 0 ? -1 : end - start - 1).trimmed();
}
