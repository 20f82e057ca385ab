/*
 * Fills the object model in two steps: factories for the text objects and the attribute values,
 * then a class for each row of KeepAttributes() that ties the row's value interface to an
 * implementation ID. That ID is the link between the steps, so a row needs a factory registered
 * under the implementation it names.
 */
#include "text/TextClasses.h"

#include "HostIDs.h"
#include "objects/HostFactory.h"
#include "text/AttributeValue.h"
#include "text/KeepAttributes.h"
#include "text/TextMarks.h"
#include "text/TextSelection.h"
#include "text/TextSelectionValues.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/IAttrValues.h"

namespace vellix {

void RegisterTextClasses(ObjectModel& objects) {
    FactoryTable& factories = objects.Factories();
    factories.Register(HostFactory<TextSelection>(kTextSelectionImpl));
    factories.Register(HostFactory<TextSelectionValues>(kTextSelectionValuesImpl));
    factories.Register(HostFactory<TextMarks>(kTextMarksImpl));
    factories.Register(
        HostFactory<AttributeValue<IEnumAttrValue, std::int32_t, kBreakBeforeAttributeBoss>>(kBreakBeforeValueImpl));
    factories.Register(
        HostFactory<AttributeValue<IBoolAttrValue, bool16, kKeepAllLinesAttributeBoss>>(kKeepAllLinesValueImpl));
    // This and the next two share an interface and a value type; the class ID as template argument
    // makes each a C++ type of its own.
    factories.Register(HostFactory<AttributeValue<IInt16AttrValue, std::int16_t, kKeepWithNextNLinesAttributeBoss>>(
        kKeepWithNextNLinesValueImpl));
    factories.Register(HostFactory<AttributeValue<IInt16AttrValue, std::int16_t, kKeepFirstNLinesAttributeBoss>>(
        kKeepFirstNLinesValueImpl));
    factories.Register(HostFactory<AttributeValue<IInt16AttrValue, std::int16_t, kKeepLastNLinesAttributeBoss>>(
        kKeepLastNLinesValueImpl));
    factories.Register(
        HostFactory<AttributeValue<IBoolAttrValue, bool16, kKeepTogetherAttributeBoss>>(kKeepTogetherValueImpl));
    // A new row of the table gets its class with no change here, but the factories above are not
    // derived from the table.
    for (const KeepAttribute& attribute : KeepAttributes()) {
        objects.Classes().Add(ClassDescription{std::string(attribute.name),
                                               attribute.attributeClass,
                                               kInvalidClass,
                                               {{attribute.valueIID, attribute.valueImplementation}}},
                              "Vellix");
    }
}

}  // namespace vellix
