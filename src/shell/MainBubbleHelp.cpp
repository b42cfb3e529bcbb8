#include "MainBubbleHelp.h"

#include "browser/BrowserController.h"
#include "shell/MainBubbleTexts.h"
#include "widgets/BubbleHelp.h"

#include <QAbstractButton>

namespace
{

// What a control's text depends on: its own box, or for a grid cell or the preview the picture
// the browser shows in it (and for a cell whether its row is ticked).
MainBubbleTexts::Context contextFor(const QWidget* control, const BrowserController& browser)
{
    MainBubbleTexts::Context context;
    if (const auto shown = browser.shownPictureOf(control)) {
        context.ticked = shown->rowTicked;
        context.picturePath = shown->path;
    } else if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {
        context.ticked = box->isChecked();
    }
    return context;
}

} // namespace

namespace MainBubbleHelp
{

void attachAll(QWidget* canvas, BubbleHelp& bubble, const BrowserController& browser)
{
    const QStringList& named = MainBubbleTexts::controlNames();
    for (QWidget* control : canvas->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!named.contains(name))
            continue;
        bubble.attach(control, [control, name, &browser] {
            // A control with nothing to say at this moment leaves all three lines as they are.
            return MainBubbleTexts::textFor(name, contextFor(control, browser))
                .value_or(BubbleText{});
        });
    }
}

} // namespace MainBubbleHelp
