#include "MainBubbleHelp.h"

#include "browser/BrowserController.h"
#include "shell/BubbleHelp.h"
#include "shell/Form1.h"
#include "shell/MainBubbleTexts.h"

#include <QAbstractButton>

namespace {

bool isTicked(const Form1& form, const QString& boxName)
{
    const auto* box = form.canvas()->findChild<QAbstractButton*>(boxName);
    return box && box->isChecked();
}

// The picture record shown by a grid cell (Image1 to Image20) or the preview (Image35).
QString picturePath(const Form1& form, const QString& name)
{
    const int n = name.mid(5).toInt();
    const auto& pictures = form.browser().GridPictures;
    const int index = n == 35 ? 20 : n - 1;
    return index >= 0 && index < int(pictures.size()) ? pictures[index].Path : QString();
}

MainBubbleTexts::Context contextFor(const Form1& form, const QString& name)
{
    MainBubbleTexts::Context context;
    if (name.startsWith(QLatin1String("Check"))) {
        context.ticked = isTicked(form, name);
    } else if (name.startsWith(QLatin1String("Image"))) {
        const int row = MainBubbleTexts::rowBoxOfGridCell(name);
        if (row != 0)
            context.ticked = isTicked(form, QStringLiteral("Check%1").arg(row));
        context.picturePath = picturePath(form, name);
    }
    return context;
}

} // namespace

namespace MainBubbleHelp {

void attachAll(Form1& form)
{
    for (const QString& name : MainBubbleTexts::controlNames()) {
        QWidget* control = form.canvas()->findChild<QWidget*>(name);
        if (!control)
            continue;
        form.bubbleHelp().attach(control, [&form, name] {
            // A control with nothing to say at this moment leaves all three lines as they are.
            return MainBubbleTexts::textFor(name, contextFor(form, name)).value_or(BubbleText{});
        });
    }
}

} // namespace MainBubbleHelp
