// The embedded faces (subsets of Debian's; their licences are at the end of the page) handed
// to the browser as bytes: ready at once, before Form1 is first laid out, where a face in the
// style sheet would be fetched and decoded only once some text asks for it.
'use strict';

for (const [family, weight, style, base64] of /*@FACES@*/[]) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  document.fonts.add(new FontFace(family, bytes, { weight, style, display: 'block' }));
}
