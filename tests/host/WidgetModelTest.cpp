/*
 * Builds an object model on the stack with no application running, clicks a radio button, feeds a
 * check box a stored block of control data and reads back the resulting frame. The inner scope
 * gives up its object references before the model's accounting is read. The outer scope then
 * destroys the model before live allocations are compared with the count taken at the start, so
 * the checks depend on this nesting.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "objects/HostObject.h"
#include "objects/ObjectModel.h"
#include "support/Bytes.h"
#include "views/ByteStream.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "widgets/UserActions.h"
#include "widgets/WidgetBlocks.h"

namespace vellix::test {
namespace {

// Widgets find their classes and factories in the object model that built them: an object
// model of its own, with no application running, serves a person's actions and stored blocks.
TEST(WidgetModelTest, WidgetsOfAModelWithoutApplicationServeActionsAndStoredBlocks) {
    const std::size_t allocationsBefore = vx::LiveAllocations();
    {
        ObjectModel model;
        RegisterVellixClasses(model);
        // A running application would make the rest prove nothing about a model that stands alone.
        ASSERT_EQ(Application::Running(), nullptr);
        {
            InterfacePtr<IDtUnknown> radio = model.Create<IDtUnknown>(kRadioButtonWidgetBoss);
            ASSERT_TRUE(radio);
            EXPECT_EQ(ModelOf(radio.get()), &model);
            ASSERT_TRUE(ClickControl(radio.get()));
            ASSERT_TRUE(ClickControl(radio.get()));
            EXPECT_EQ(InterfacePtr<ITriState>(radio.get())->GetState(), ITriState::State::kOn)
                << "a radio button stays on where a check box would toggle off";

            InterfacePtr<IDtUnknown> box = model.Create<IDtUnknown>(kCheckBoxWidgetBoss);
            // The last four numbers are the frame, expected below as DtRect{28, 15, 230, 27}.
            const Bytes data = Bytes().ControlData(0x4E11, 106, 28, 15, 230, 27);
            ByteStream reader = ByteStream::Reader(data.Data(), "control data");
            ASSERT_TRUE(TransferWidgetBlock(box.get(), kControlViewIID, reader));
            EXPECT_EQ(InterfacePtr<IControlView>(box.get())->GetFrame(), (DtRect{28, 15, 230, 27}));
        }
        // A null object belongs to no model, and asking is allowed.
        EXPECT_EQ(ModelOf(nullptr), nullptr);
        EXPECT_EQ(model.Accounting().LiveObjects(), 0u) << "objects left alive";
        EXPECT_EQ(model.Accounting().OutstandingReferences(), 0u) << "references not released";
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "observers left attached";
    }
    EXPECT_EQ(vx::LiveAllocations(), allocationsBefore) << "runtime memory not freed";
}

}  // namespace
}  // namespace vellix::test
