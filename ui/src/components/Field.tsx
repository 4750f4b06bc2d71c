// A labelled field of a form: its label above the control (a text box, a list, a number), a
// hint below when there is one. `TextField` is the field holding a text box, as most are.
import type { ComponentChildren, Ref } from 'preact';

interface FieldProps {
  label: string;
  hint?: string;
  /** The hint's id, for a control that names the hint as its description. */
  hintId?: string;
  /**
   * The control's id: the field is then a block whose label points at the control, rather than
   * a label around it.
   */
  controlId?: string;
  /** "narrow" for a short value, "grow" to take the room left in its row. */
  width?: 'narrow' | 'grow';
  /** Further classes of the field. */
  class?: string;
  children: ComponentChildren;
}

export function Field({ label, hint, hintId, controlId, width, class: extra, children }: FieldProps) {
  const classes = ['field', width ? `field-${width}` : null, extra].filter(Boolean).join(' ');
  const hintLine = hint ? (
    <span class="field-hint" id={hintId}>
      {hint}
    </span>
  ) : null;
  if (controlId !== undefined) {
    return (
      <div class={classes}>
        <label class="field-label" for={controlId}>
          {label}
        </label>
        {children}
        {hintLine}
      </div>
    );
  }
  return (
    <label class={classes}>
      <span class="field-label">{label}</span>
      {children}
      {hintLine}
    </label>
  );
}

interface TextFieldProps extends Omit<FieldProps, 'children' | 'controlId' | 'hintId'> {
  name: string;
  value: string;
  onValue(value: string): void;
  placeholder?: string;
  /** Given the focus with its text selected when its dialog opens (components/Dialog.tsx). */
  autoselect?: boolean;
  autoFocus?: boolean;
  /**
   * The value is words of the user's own (a rule's name), which the browser may check and
   * complete; other values (names of files, paths, extensions) are taken exactly as typed.
   */
  words?: boolean;
  inputRef?: Ref<HTMLInputElement>;
}

export function TextField({
  name,
  value,
  onValue,
  placeholder,
  autoselect,
  autoFocus,
  words,
  inputRef,
  ...field
}: TextFieldProps) {
  return (
    <Field {...field}>
      <input
        ref={inputRef}
        class="input"
        type="text"
        name={name}
        value={value}
        placeholder={placeholder}
        autoFocus={autoFocus}
        spellcheck={words ? undefined : false}
        autoComplete={words ? undefined : 'off'}
        data-autoselect={autoselect ? '' : undefined}
        onInput={(event) => onValue(event.currentTarget.value)}
      />
    </Field>
  );
}
