// What the keep observers share: their attribute in the setup data, and the private
// messages that couple the keep-lines-together controls. The messages travel on the
// panel's subject under the protocol kCorvallePrefix; their data points to a 16-bit flag.
#pragma once

#include <optional>

#include "observers/base/AttributeObserver.h"
#include "vx/text/IAttrValues.h"

// Names the observer's attribute class and value interface in its setup data, with the
// keep options' apply ID.
void SetKeepAttribute(AttributeObserver& observer, const ClassID& attributeClass, const InterfaceID& valueIID);

// Attach to, or detach from, the private messages on the panel's subject. Each returns the
// subject (null outside a panel), held until the caller's own attaching step is done.
InterfacePtr<ISubject> AttachToKeepMessages(AttributeObserver& observer);
InterfacePtr<ISubject> DetachFromKeepMessages(AttributeObserver& observer);

// Broadcasts a private message carrying `flag`; returns the panel subject, held.
InterfacePtr<ISubject> BroadcastKeepMessage(AttributeObserver& observer, MessageID message, bool16 flag);

// The flag that a private message's data points to; none for a message without data.
std::optional<bool16> KeepMessageFlag(const void* data);

// Enables or disables the observer's own control as a private message asks.
void EnableFromKeepMessage(AttributeObserver& observer, bool16 enable);
