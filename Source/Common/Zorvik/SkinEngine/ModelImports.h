#pragma once

namespace Zorvik::AppEngine {

class ISkinModel;
class ISkinModelExposure;

// Registers the objects of a source model in the importing model under "<source name>.<name>"
// (the plain name when the source has none). Each returns true only when every registration
// it attempted succeeded; a refused one does not stop the others.

// Shares the objects themselves: both models on one thread, the source outliving the import.
bool ImportModelObjects(ISkinModel& model, ISkinModel& source, ISkinModelExposure* exposure);

// As ImportModelObjects; a name the exclude set holds is left out even when included.
bool ImportModelObjectsFiltered(ISkinModel& model, ISkinModel& source, ISkinModelExposure* include,
                                ISkinModelExposure* exclude);

// For a source on another thread: each capture object is registered as a multi-thread proxy
// owned by the importing model, and the source's name as an object that makes a proxy of any
// source object by name. Objects that are not capture objects (actions, collections) are left out.
bool ImportModelObjectsThroughProxies(ISkinModel& model, ISkinModel& source, ISkinModelExposure* exposure);

} // namespace Zorvik::AppEngine
