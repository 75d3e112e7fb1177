/*
 * Each setter passes through the template set(), which stores the value and emits changed only
 * when it differs. Setting the same method twice sends no signal. The code text, lock flag and
 * typed-coding flag are set directly and send no signal.
 */
#include "coding/CodingState.h"

void CodingState::setMethod(Method method) { set(m_method, method); }
void CodingState::setMode(Mode mode) { set(m_mode, mode); }
void CodingState::setEncoded(bool on) { set(m_encoded, on); }
void CodingState::setAutoCoding(bool on) { set(m_autoCoding, on); }
void CodingState::setFence(Fence fence) { set(m_fence, fence); }
void CodingState::setEnterPlain(bool on) { set(m_enterPlain, on); }
void CodingState::setEofProtection(bool on) { set(m_eofProtection, on); }
void CodingState::setAutoNedekodovat(bool on) { set(m_autoNedekodovat, on); }
void CodingState::setTypingAllowed(bool on) { set(m_typingAllowed, on); }
