// One accessor per factory unit; only LinkAllFactories calls them.
#pragma once

// A forward declaration is enough, since the accessors only pass pointers.
struct ImplementationFactory;

// ThreadFactoryList writes the link into the node returned, so it must be a lasting object. A new
// unit needs its accessor here and in kFactoryUnits, or its factory is not registered.
ImplementationFactory* KeepPlugInFileDataFactory();
ImplementationFactory* KeepDialogCreatorFactory();
ImplementationFactory* KeepDialogHookCreatorFactory();
ImplementationFactory* KeepStringRegisterFactory();
ImplementationFactory* KeepOptionsPanelViewFactory();
ImplementationFactory* KeepAllLinesObserverFactory();
ImplementationFactory* KeepBreakBeforeObserverFactory();
ImplementationFactory* KeepFirstNLinesObserverFactory();
ImplementationFactory* KeepFromToObserverFactory();
ImplementationFactory* KeepLastNLinesObserverFactory();
ImplementationFactory* KeepTogetherObserverFactory();
ImplementationFactory* KeepWithNextNLinesObserverFactory();
ImplementationFactory* KeepWithNextObserverFactory();
