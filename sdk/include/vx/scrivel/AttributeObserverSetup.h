// The record that an attribute observer hands to its setup data (kAttributeObserverDataIID)
// at construction. 56 bytes, laid out as Scrivel reads it.
#pragma once

#include <cstddef>

#include "vx/Types.h"

// Carries the whole setup of one attribute observer in a single block, which SetUp takes by
// pointer. It names the control interface, the attribute class with its value interface, and the
// apply ID, followed by numeric limits and flags.
struct AttributeObserverSetup {
    InterfaceID fControlIID;
    ClassID fAttributeClass;
    InterfaceID fValueIID;
    ApplyID fApplyID;
    double fMinimum;
    double fMaximum;
    double fScale;
    bool16 fForceShow;
    // Two bytes of flag and two of padding bring fReserved to its 4-byte boundary at 44.
    std::uint16_t fPadding1;
    std::uint32_t fReserved;
    bool16 fFlag1;
    bool16 fFlag2;
    bool16 fFlag3;
    std::uint16_t fPadding2;
};

// The last flag ends at 54; fPadding2 fills up to 56, a multiple of the doubles' 8-byte alignment.
static_assert(sizeof(AttributeObserverSetup) == 56);
static_assert(offsetof(AttributeObserverSetup, fControlIID) == 0);
static_assert(offsetof(AttributeObserverSetup, fAttributeClass) == 4);
static_assert(offsetof(AttributeObserverSetup, fValueIID) == 8);
static_assert(offsetof(AttributeObserverSetup, fApplyID) == 12);
static_assert(offsetof(AttributeObserverSetup, fMinimum) == 16);
static_assert(offsetof(AttributeObserverSetup, fMaximum) == 24);
static_assert(offsetof(AttributeObserverSetup, fScale) == 32);
static_assert(offsetof(AttributeObserverSetup, fForceShow) == 40);
static_assert(offsetof(AttributeObserverSetup, fReserved) == 44);
static_assert(offsetof(AttributeObserverSetup, fFlag1) == 48);
static_assert(offsetof(AttributeObserverSetup, fFlag2) == 50);
static_assert(offsetof(AttributeObserverSetup, fFlag3) == 52);
