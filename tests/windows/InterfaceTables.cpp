// Has the compiler lay out the table of operations of every interface of the SDK, which
// nothing else in the build constructs: each is the base of a class whose constructor is
// defined here. The build's dump of these layouts (cmake/dump-layouts) is what the slot
// tables' test reads.
#include "vx/CStringRegister.h"
#include "vx/HostPlugIn.h"
#include "vx/IDtStream.h"
#include "vx/IImplementationRegistry.h"
#include "vx/IObjectInfo.h"
#include "vx/IPanelContext.h"
#include "vx/IResourceServices.h"
#include "vx/IServiceProvider.h"
#include "vx/ISubject.h"
#include "vx/ISysFileData.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/scrivel/IAttributePanel.h"
#include "vx/scrivel/IAttributeTarget.h"
#include "vx/scrivel/IDialogController.h"
#include "vx/scrivel/IHookContent.h"
#include "vx/scrivel/IScrivelViews.h"
#include "vx/scrivel/IViewCreatorData.h"
#include "vx/text/IAttrValues.h"
#include "vx/text/ITextMarks.h"
#include "vx/text/ITextSelection.h"
#include "vx/text/ITextSelectionValues.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "vx/widgets/IPanelMenuData.h"
#include "vx/widgets/IPanelRegistration.h"
#include "vx/widgets/IWidgetData.h"
#include "vx/widgets/IWidgetParent.h"

namespace layout {
// TableOf adds no virtual function of its own, so its table keeps the slots of Interface in the
// same order and can be read as that interface's table. No object of it is created here, so an
// interface may leave its functions pure: a constructor can be defined for an abstract class too.
template <typename Interface>
struct TableOf : Interface {
    // Declared without "= default" on purpose: a constructor defaulted at its first declaration is
    // defined only once something uses it, and nothing here does.
    TableOf();
};
// Defaulted outside the class, the constructor counts as user-provided, so an explicit
// instantiation defines it. Constructing the base part needs a default constructor of Interface
// that a derived class can reach.
template <typename Interface>
TableOf<Interface>::TableOf() = default;
}  // namespace layout

// Each line is an explicit instantiation definition, which produces the constructor with no
// caller. The interface must be a complete type by then, and a second line for the same one would
// be an error.
template struct layout::TableOf<HostPlugIn>;
template struct layout::TableOf<IAttributeObserverData>;
template struct layout::TableOf<IAttributePanel>;
template struct layout::TableOf<IAttributeTarget>;
template struct layout::TableOf<IBoolAttrValue>;
template struct layout::TableOf<IButtonKind>;
template struct layout::TableOf<ICancelButtonData>;
template struct layout::TableOf<ICheckBoxState>;
template struct layout::TableOf<IControlView>;
template struct layout::TableOf<IDialogController>;
template struct layout::TableOf<IDropDownSelection>;
template struct layout::TableOf<IDtStream>;
// No include carries this name; the definition arrives through the headers above.
template struct layout::TableOf<IDtUnknown>;
template struct layout::TableOf<IEditBoxData>;
template struct layout::TableOf<IEnumAttrValue>;
template struct layout::TableOf<IGroupTitle>;
template struct layout::TableOf<IHookContent>;
template struct layout::TableOf<IImplementationRegistry>;
template struct layout::TableOf<IInt16AttrValue>;
template struct layout::TableOf<ILabelTarget>;
template struct layout::TableOf<IListSelection>;
template struct layout::TableOf<INumericValidation>;
template struct layout::TableOf<INumericValue>;
template struct layout::TableOf<IObjectInfo>;
template struct layout::TableOf<IObserver>;
template struct layout::TableOf<IPanelChildren>;
template struct layout::TableOf<IPanelCommand>;
template struct layout::TableOf<IPanelContext>;
template struct layout::TableOf<IPanelMenuData>;
template struct layout::TableOf<IPanelOrder>;
template struct layout::TableOf<IPanelRegistration>;
template struct layout::TableOf<IResourceServices>;
template struct layout::TableOf<IScrivelViews>;
template struct layout::TableOf<IServiceProvider>;
template struct layout::TableOf<ISourceRecord>;
// There are more instantiations than includes, so the include list can't serve to check that this
// one is complete.
template struct layout::TableOf<IStringList>;
template struct layout::TableOf<IStringRegister>;
template struct layout::TableOf<ISubject>;
template struct layout::TableOf<ISysFileData>;
template struct layout::TableOf<ITextAttributes>;
template struct layout::TableOf<ITextSelection>;
template struct layout::TableOf<ITextMarks>;
template struct layout::TableOf<ITextSelectionValues>;
template struct layout::TableOf<ITextValue>;
template struct layout::TableOf<ITriState>;
template struct layout::TableOf<IUIDListValue>;
template struct layout::TableOf<IViewCreatorData>;
// Order carries no meaning, as each instantiation depends on its own interface alone. Dropping a
// line still compiles.
template struct layout::TableOf<IWidgetParent>;
