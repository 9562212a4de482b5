/*
 * Declares the one call that registers the skill components by name.
 */
#pragma once

void RegisterSkillTypes();
