/*
 * Bootstraps the nearby social system in the AfterScene step.
 */
#include "App/Feature.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"

namespace App
{
Feature SocialFeature()
{
    return {.AfterScene = [] { PibboNearbySocialSystem::Bootstrap(); }};
}
} // namespace App
