/*
 * Gives rows a debug text and their run-time class name, which the meta-data and application
 * families return as StorageIdentifier.
 */
#include "framework/data/sheets/DataStorageNode.hpp"

#include "framework/collections/types/TypeHelper.hpp"

namespace Quorvale::DataManagement {

std::string DataStorageNode::ToString() const { return TypeHelper::GetDebugString(*this); }

std::string DataStorageNode::RuntimeClassName() const { return sys::TypeOf(*this).Name(); }

}  // namespace Quorvale::DataManagement
