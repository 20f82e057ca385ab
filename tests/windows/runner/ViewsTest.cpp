// The panel and the dialog that Scrivel builds from the views of the built Corvalle.dll in
// every locale: the layout the locale picks and the start-paragraph entries it shows, as
// the Linux build's tests expect them (tests/cases/LocaleLayouts.h).
#include "LoadedHost.h"
#include "cases/LocaleLayouts.h"
#include "plugin/CorvalleID.h"
#include "text/Document.h"
#include "text/TextSelection.h"
#include "vx/IResourceServices.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/scrivel/IHookContent.h"
#include "vx/scrivel/IScrivelViews.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace {

// The frame's right edge, or -1 when the widget offers no IControlView. The checks below take a
// root's right edge as its width, which holds only while its left edge is 0.
double Right(IDtUnknown* widget) {
    InterfacePtr<IControlView> control(widget);
    return control ? control->GetFrame().right : -1;
}

double Left(IDtUnknown* widget) {
    InterfacePtr<IControlView> control(widget);
    return control ? control->GetFrame().left : -1;
}

// A view that Scrivel opened, closed and released when it ends.
class OpenView {
public:
    // The views service is kept by reference and must outlive this object. A failed opening leaves
    // the root null, so callers test Root() before they look for widgets.
    OpenView(IScrivelViews& views, bool dialog)
        : fViews(views),
          fRoot(InterfacePtr<IDtUnknown>::Adopt(dialog ? views.OpenDialog(kKeepDialogBoss)
                                                       : views.OpenPanel(kKeepDialogHookBoss))) {}
    // Runs before fRoot is destroyed, so the root is still held while Scrivel closes it.
    ~OpenView() {
        if (fRoot) fViews.CloseView(fRoot.get());
    }
    // A copy would close the same view a second time.
    OpenView(const OpenView&) = delete;
    OpenView& operator=(const OpenView&) = delete;

    IDtUnknown* Root() const { return fRoot.get(); }
    // The widget with that ID, not referenced; null when the view has none.
    IDtUnknown* Widget(WidgetID id) const {
        InterfacePtr<IPanelChildren> children(fRoot.get());
        return children ? children->FindWidget(id) : nullptr;
    }

private:
    IScrivelViews& fViews;
    InterfacePtr<IDtUnknown> fRoot;
};

// The text in `where` tells the dialog's failures from the panel's, as both are checked within one
// locale's case.
void ExpectEntries(wintest::Cases& cases, vellix::Application& app, const OpenView& view,
                   const tablecases::Entries& expected, const std::string& where) {
    InterfacePtr<IStringList> entries(view.Widget(kBreakBeforeWidgetID));
    InterfacePtr<IResourceServices> services(app.ApplicationObject());
    if (!entries || !services) {
        cases.Fail(where + ": no start-paragraph drop-down");
        return;
    }
    cases.ExpectEqual(entries->CountStrings(), 6, where + ": entries");
    // Bounded by both counts: with 4 entries the count check fails once and only entries 0 to 3
    // are compared, with no read past the end.
    for (std::int32_t index = 0; index < 6 && index < entries->CountStrings(); ++index) {
        // The entry's string goes through the application's translation before it is compared, so
        // the result depends on the locale set at this moment.
        cases.ExpectEqual(services->Translate(entries->GetString(index)).GetText(),
                          std::u16string(expected[static_cast<std::size_t>(index)]),
                          where + ": entry " + std::to_string(index));
    }
}

}  // namespace

WINTEST(views, EveryLocaleGetsItsLayoutAndEntries) {
    wintest::LoadedHost host(cases);
    vellix::Document document("Locales");
    for (const char* text : {"first", "second"}) document.GetStory().AddParagraph(text);
    cases.Expect(vellix::SetCurrentDocument(host.App().ApplicationObject(), &document), "the document is current");
    {
        auto views = host.App().Objects().Create<IScrivelViews>(kScrivelViewsBoss);
        cases.Expect(views.get() != nullptr, "Scrivel's views service");
        for (const tablecases::LocaleCase& row : tablecases::kLocales) {
            // Without the service no locale is tried; the failure recorded just above stands for
            // them all.
            if (!views) break;
            cases.Case("locale " + std::to_string(row.locale));
            // Set before either view is opened, because the layout is picked by the locale and the
            // entries are translated under it.
            host.App().SetLocale(row.locale);
            {
                // The inner block closes the dialog before the panel opens, and the panel closes
                // at the end of the pass, before the next locale is set.
                const OpenView dialog(*views, true);
                cases.Expect(dialog.Root() != nullptr, "the dialog opens: " + views->GetLastError().ToUTF8());
                if (dialog.Root()) {
                    cases.ExpectEqual(Right(dialog.Root()), tablecases::kRootWidth.at(row.dialog),
                                      "the dialog's width");
                    cases.ExpectEqual(Left(dialog.Widget(kPreviewButtonWidgetID)),
                                      tablecases::kPreviewLeft.at(row.dialog), "the Preview box's left edge");
                    // The dialog shows the panel through this hook. A missing hook is compared as
                    // view 0 and so reported as a mismatch, not dereferenced.
                    InterfacePtr<IHookContent> hook(dialog.Widget(kKeepDialogHookWidgetID));
                    cases.ExpectEqual(hook ? hook->GetContentViewID() : 0, row.panel, "the hook's panel view");
                    // Looked up by the panel's view, not the dialog's, since the label belongs to
                    // the panel that the hook brings in.
                    cases.ExpectEqual(Right(dialog.Widget(kKeepWithNextWidgetID)),
                                      tablecases::kLabelRight.at(row.panel), "the dialog's keep-with-next label");
                    ExpectEntries(cases, host.App(), dialog, row.entries, "dialog");
                }
            }
            // The same panel opened on its own: its label must have the same right edge as inside
            // the dialog, as both checks read the table at row.panel.
            const OpenView panel(*views, false);
            cases.Expect(panel.Root() != nullptr, "the panel opens: " + views->GetLastError().ToUTF8());
            if (panel.Root()) {
                cases.ExpectEqual(Right(panel.Root()), tablecases::kRootWidth.at(row.panel), "the panel's width");
                cases.ExpectEqual(Right(panel.Widget(kKeepWithNextWidgetID)), tablecases::kLabelRight.at(row.panel),
                                  "the panel's keep-with-next label");
                ExpectEntries(cases, host.App(), panel, row.entries, "panel");
            }
        }
    }
    // The application was given the address of a local document, which is destroyed before the
    // host because it was declared after it. Clearing it here keeps the host from ending with a
    // pointer to a dead document.
    vellix::SetCurrentDocument(host.App().ApplicationObject(), nullptr);
}
